// `cmake --install` into a throw-away prefix lays out what a desktop user's package holds.
#include "platform/ui/WebEngineModule.h"
#include "platform/ui/WebSurface.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Install : public ::testing::Test
{
protected:
    // Runs the install once for the whole suite; each test asserts the exit code first, so a
    // failed install shows cmake's merged output instead of a string of missing-file errors.
    static void SetUpTestSuite()
    {
        prefix = new QTemporaryDir;
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(STAFFRIDE_BINARY_DIR),
                                              QStringLiteral("--prefix"), prefix->path()});
        // The wait is two minutes; on a timeout the assertion returns early and exitCode keeps -1.
        ASSERT_TRUE(cmake.waitForFinished(120000)) << cmake.errorString().toStdString();
        output = new QByteArray(cmake.readAll());
        exitCode = cmake.exitCode();
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        delete output;
    }

    // Maps a path under the install prefix, e.g. "bin" to <prefix>/bin.
    static QString installed(const QString &path) { return QDir(prefix->path()).filePath(path); }

    // These statics are shared by every test of the suite and freed in TearDownTestSuite; deleting
    // prefix removes the temporary install tree.
    static inline QTemporaryDir *prefix = nullptr;
    static inline QByteArray *output = nullptr;
    static inline int exitCode = -1;
};

TEST_F(Install, SucceedsAndPutsTheProgramsOnThePath)
{
    ASSERT_EQ(exitCode, 0) << output->toStdString();
    for (const char *program : {"bin/staffride", "bin/staffride-devserver"}) {
        const QFileInfo file(installed(program));
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << program;
    }
}

TEST_F(Install, TheInstalledProgramFindsItsWebModule)
{
    ASSERT_EQ(exitCode, 0) << output->toStdString();
    // The module must be found from the installed bin folder alone, must sit under lib/, and must
    // export the web surface factory symbol.
    const QString module = WebEngineModule::locate(installed("bin"));
    ASSERT_FALSE(module.isEmpty()) << "no web module for " << installed("bin").toStdString();
    EXPECT_TRUE(module.startsWith(installed("lib/"))) << "not in the library folder: " << module.toStdString();
    QLibrary library(module);
    EXPECT_NE(library.resolve(kWebSurfaceFactoryName), nullptr) << library.errorString().toStdString();
}

TEST_F(Install, TheDesktopEntryLaunchesTheProgramWithItsIcon)
{
    ASSERT_EQ(exitCode, 0) << output->toStdString();
    const QString entry = installed("share/applications/staffride.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry));
    // The .desktop file is read as INI, so its keys are looked up inside the Desktop Entry group.
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(desktop.value("Type").toString(), "Application");
    EXPECT_EQ(desktop.value("Name").toString(), QStringLiteral("员工用车"));
    EXPECT_EQ(desktop.value("Exec").toString(), "staffride");
    EXPECT_EQ(desktop.value("Icon").toString(), "staffride");

    // Icon=staffride is looked up through the hicolor theme, so the 128x128 PNG must exist there
    // at exactly that size.
    const QImage icon(installed("share/icons/hicolor/128x128/apps/staffride.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(128, 128));
}

} // namespace
