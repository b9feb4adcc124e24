#include "shell/app/AppDelegate.h"
#include "shell/app/AppVersion.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("staffride");
    QCoreApplication::setApplicationName("staffride");
    QCoreApplication::setApplicationVersion(QLatin1String(AppVersion::kText));
    AppDelegate delegate;
    delegate.application_didFinishLaunchingWithOptions({});
    return app.exec();
}
