// staffride-screens [--smoke | --out FOLDER] [gtest options]
// Walks the application's main paths against a stand-in back-end of its own and writes a
// picture of every screen reached (default folder: docs/screens of the source tree). With
// --smoke it walks and paints the same screens and writes nothing.

#include "ScreenShots.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // A fresh installation: settings, data and secrets of this run only.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
    qputenv("STAFFRIDE_KEYCHAIN_SERVICE",
            QByteArray("staffride-screens-") + QByteArray::number(QCoreApplication::applicationPid()));

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("staffride-screens");
    QCoreApplication::setApplicationName("staffride");
    ::testing::InitGoogleTest(&argc, argv);

    QString folder = QStringLiteral(STAFFRIDE_SOURCE_DIR "/docs/screens");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            folder.clear();
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else {
            fprintf(stderr, "usage: %s [--smoke | --out FOLDER] [gtest options]\n", argv[0]);
            return 2;
        }
    }
    ScreenShots::setFolder(folder);
    return RUN_ALL_TESTS();
}
