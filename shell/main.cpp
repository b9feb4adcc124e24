#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("staffride");
    QCoreApplication::setApplicationName("staffride");
    QCoreApplication::setApplicationVersion("1.0.5");
    return 0;
}
