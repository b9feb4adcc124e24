/*
 * Checks that, under a umask of 022, the application's settings, data and cache folders end up
 * 0700 and the files in them 0600. It runs once for folders made fresh and once for folders an
 * earlier run left at 0755 and 0644 with content in them. Each run clears the folders and, for the
 * second case, seeds a setting, a database row and a disk-cache picture before loosening their
 * modes. It then launches, writes through the session cache, a push message and the salary cache,
 * and walks every folder checking the modes and that the seeded message is still read.
 */
#include "ShellTestSupport.h"

#include "support/NamedCases.h"

#include "core/session/PrivateStorage.h"
#include "platform/push/SsePushClient.h"
#include "platform/ui/RemoteImage.h"
#include "shell/personal/SalaryCache.h"

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

using namespace ShellTest;

// Keeps all of st_mode's low twelve bits, so a set sticky or setgid bit also fails a 0700 or 0600
// check; a failed stat gives -1, so a missing path never matches.
int modeOf(const QString &path)
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

struct StorageCase
{
    std::string name;
    // Folders 0755 and files 0644 with something in them, as an earlier version left them.
    bool leftFromBefore;
};

// Lets googletest print a case by its name rather than by its raw bytes.
void PrintTo(const StorageCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrivateStorageModes : public AppTest, public ::testing::WithParamInterface<StorageCase>
{
protected:
    // AppTest's own setup runs first, and only then is the umask set, so only what the test itself
    // creates is made under 022.
    void SetUp() override
    {
        AppTest::SetUp();
        // The common default, under which new files are 0644 and new folders 0755.
        previousUmask = ::umask(022);
    }
    // umask returns the previous mask, which is restored here; without that, later tests in the
    // same process would keep creating files under 022.
    void TearDown() override
    {
        ::umask(previousUmask);
        AppTest::TearDown();
    }

    mode_t previousUmask = 0;
};

TEST_P(PrivateStorageModes, FoldersAreTheUsersAloneAndSoAreTheFiles)
{
    const QString settingsFile = QSettings().fileName();
    const QString databaseFile = AppDelegate::documentFilePath(AppDelegate::kDatabaseFileName);
    // The application's folders: the organisation's folder in each shared location and the
    // application's own below it.
    const QStringList folders{
        QFileInfo(settingsFile).path(),
        QFileInfo(PrivateStorage::dataFolder()).path(),
        PrivateStorage::dataFolder(),
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).path(),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
    };
    // Clearing first makes both cases start from nothing; the seeded case then rebuilds the
    // folders itself.
    for (const QString &folder : folders)
        ASSERT_TRUE(QDir(folder).removeRecursively());

    if (GetParam().leftFromBefore) {
        for (const QString &folder : folders)
            ASSERT_TRUE(QDir().mkpath(folder));
        QSettings().setValue(QStringLiteral("INFO_USER_ACCOUNT"), QStringLiteral("13800000009"));
        QSettings().sync();
        FmdbormShareApi::shareApi()->initDatabaseWithPath(databaseFile);
        MessageDto earlier;
        earlier.title = QStringLiteral("早先的");
        ASSERT_TRUE(earlier.insert());
        FmdbormShareApi::shareApi()->reset();
        // The modes are forced after the writes, so whatever modes the writing code chose, the
        // folders and files start at 0755 and 0644.
        for (const QString &folder : folders)
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        for (const QString &file : {settingsFile, databaseFile})
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        // A picture the disk cache kept, in the folders it makes for itself (0755, the file 0644).
        auto *pictures = qobject_cast<QNetworkDiskCache *>(RemoteImage::network()->cache());
        ASSERT_TRUE(pictures);
        QNetworkCacheMetaData picture;
        picture.setUrl(QUrl(QStringLiteral("http://127.0.0.1:9388/resource/app/downStaff.png")));
        picture.setSaveToDisk(true);
        // prepare gives a device for the entry's body, and insert stores it, so the seeded case
        // has at least one cached file for the walk below.
        QIODevice *body = pictures->prepare(picture);
        ASSERT_TRUE(body);
        body->write("picture");
        pictures->insert(body);
    }

    launch();
    // Each of the three is written: the session cache, a message and a salary statement.
    UserInfoCache::shareApi()->setUserAccount(QStringLiteral("13800000001"));
    // A type-3 notification with a title goes into the stored messages: one for a fresh start, two
    // when the earlier one was seeded.
    auto *push = qobject_cast<SsePushClient *>(delegate->pushService());
    push->setApplicationStateSource([] { return ApplicationState::Active; });
    push->deliverRemoteNotification({{"extra_key", QVariantMap{{"type", 3}, {"msg", QVariantMap{{"title", "新的"}}}}}});
    SalaryCache::prepend({{"salaryId", "1"}, {"staffNo", "S0001"}, {"content", "enciphered"}, {"isNew", "1"}});

    for (const QString &folder : folders)
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();
    QStringList files;
    // Only the top level of the settings and data folders is listed, and QDir::Hidden is passed so
    // dot files are checked too.
    for (const QString &folder : {QFileInfo(settingsFile).path(), PrivateStorage::dataFolder()}) {
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            files.append(file.fileName());
            EXPECT_EQ(modeOf(file.filePath()), 0600) << file.filePath().toStdString();
        }
    }
    // What the cache holds, all the way down.
    QDirIterator cached(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int cachedFiles = 0;
    while (cached.hasNext()) {
        const QFileInfo entry = cached.nextFileInfo();
        // The bool adds 0 or 1, so only files are counted and not folders.
        cachedFiles += entry.isFile();
        EXPECT_EQ(modeOf(entry.filePath()), entry.isDir() ? 0700 : 0600) << entry.filePath().toStdString();
    }
    // A fresh start may cache nothing, so only the seeded case needs at least one file.
    EXPECT_GE(cachedFiles, GetParam().leftFromBefore ? 1 : 0);
    EXPECT_TRUE(files.contains(QFileInfo(settingsFile).fileName())) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains(AppDelegate::kDatabaseFileName)) << files.join(' ').toStdString();
    EXPECT_EQ(SalaryCache::all().size(), 1);
    // What was there before is still read.
    EXPECT_EQ(storedMessages().size(), GetParam().leftFromBefore ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Umask022, PrivateStorageModes,
                         ::testing::Values(StorageCase{"MadeAfresh", false}, StorageCase{"LeftFromBefore", true}),
                         NamedCases::ByName());

} // namespace
