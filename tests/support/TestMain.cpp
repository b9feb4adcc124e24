#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// A painter warning means something on screen was not drawn: it fails the test that caused it.
void failOnPainterWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QPainter")))
        ADD_FAILURE() << "painted with a warning: " << message.toStdString();
    if (defaultHandler)
        defaultHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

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

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("staffride-tests");
    QCoreApplication::setApplicationName("staffride");
    ::testing::InitGoogleTest(&argc, argv);
    defaultHandler = qInstallMessageHandler(failOnPainterWarnings);
    return RUN_ALL_TESTS();
}
