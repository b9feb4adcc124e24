#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program gets an offscreen application and its own settings, data folder and
// secret-store service, so test processes that ctest runs side by side never see each
// other's state.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("STAFFRIDE_KEYCHAIN_SERVICE"))
        qputenv("STAFFRIDE_KEYCHAIN_SERVICE",
                QByteArray("staffride-test-") + QByteArray::number(QCoreApplication::applicationPid()));

    // As the program does: the web engine, loaded with the first web view, shares OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("staffride-tests");
    QCoreApplication::setApplicationName("staffride");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
