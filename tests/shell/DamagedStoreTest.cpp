#include "ShellTestSupport.h"

#include "support/NamedCases.h"

#include "core/session/PrivateStorage.h"
#include "platform/push/SsePushClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

namespace {

using namespace ShellTest;

constexpr int kEarlierMessages = 201;

// Fills the store file with earlier messages, as a phone that has been in use for a while has.
void fillStore(const QString &path)
{
    FmdbormShareApi::shareApi()->initDatabaseWithPath(path);
    for (int i = 0; i < kEarlierMessages; ++i) {
        MessageDto message;
        message.title = QStringLiteral("earlier %1").arg(i);
        message.time = QStringLiteral("2026-12-13 09:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
        message.msg = QString(120, QLatin1Char('m'));
        message.read = QStringLiteral("1");
        message.staffNo = QStringLiteral("S0001");
        ASSERT_TRUE(message.insert());
    }
    FmdbormShareApi::shareApi()->reset();
}

void overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Changes the store's file with statements of its own, as another program (or a hand) might.
void runSql(const QString &path, const char *sql)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    char *error = nullptr;
    const int status = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(status, SQLITE_OK) << message;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DamageCase
{
    std::string name;
    std::function<void(const QString &path)> damage;
};

void PrintTo(const DamageCase &c, std::ostream *out)
{
    *out << c.name;
}

const DamageCase damages[] = {
    {"Garbage",
     [](const QString &path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         QByteArray noise(8192, Qt::Uninitialized);
         for (qsizetype i = 0; i < noise.size(); ++i)
             noise[i] = char((i * 7919 + 13) % 251);
         file.write(noise);
     }},
    {"Directory",
     [](const QString &path) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QDir().mkpath(path));
     }},
    {"CutInHalf", [](const QString &path) { ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2)); }},
    // Page size, format numbers and counters: everything after the magic text.
    {"GarbledHeader", [](const QString &path) { overwrite(path, 16, QByteArray(84, char(0xa5))); }},
    // One page of rows in the middle: the file still opens, and writes to its last page work.
    {"GarbledPage",
     [](const QString &path) {
         const qint64 pageSize = 4096;
         const qint64 pages = QFileInfo(path).size() / pageSize;
         ASSERT_GE(pages, 4);
         overwrite(path, pages / 2 * pageSize, QByteArray(pageSize, char(0xa5)));
     }},
    // Sound files that no save can go into.
    {"OtherColumns", [](const QString &path) { runSql(path, "ALTER TABLE MessageDto RENAME COLUMN msg TO body"); }},
    {"ExtraNotNullColumn",
     [](const QString &path) {
         runSql(path, "ALTER TABLE MessageDto RENAME TO earlier;"
                      "CREATE TABLE MessageDto(id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, time TEXT, msg TEXT,"
                      " url TEXT, read TEXT, staffNo TEXT, priority INTEGER NOT NULL);"
                      "INSERT INTO MessageDto SELECT *, 0 FROM earlier; DROP TABLE earlier");
     }},
    {"ViewInItsPlace",
     [](const QString &path) {
         runSql(path, "ALTER TABLE MessageDto RENAME TO earlier; CREATE VIEW MessageDto AS SELECT * FROM earlier");
     }},
    // A format a later SQLite may write but this one only reads.
    {"ReadOnlyFormat", [](const QString &path) { overwrite(path, 18, QByteArray(1, char(3))); }},
};

class DamagedStore : public AppTest, public ::testing::WithParamInterface<DamageCase>
{
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        for (const QString &name : setAside()) {
            const QString kept = QDir(PrivateStorage::dataFolder()).filePath(name);
            if (QFileInfo(kept).isDir())
                QDir(kept).removeRecursively();
            else
                QFile::remove(kept);
        }
    }

    static QStringList setAside()
    {
        const QString pattern = AppDelegate::kDatabaseFileName + QStringLiteral(".damaged-*");
        return QDir(PrivateStorage::dataFolder()).entryList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

// A store that is damaged when the application starts is set aside before the first message is
// kept, and a new one takes the messages pushed from then on.
TEST_P(DamagedStore, IsSetAsideBeforeTheFirstSaveAndPushedMessagesAreKeptAndListed)
{
    const QString path = AppDelegate::documentFilePath(AppDelegate::kDatabaseFileName);
    ASSERT_TRUE(QDir().mkpath(PrivateStorage::dataFolder()));
    ASSERT_NO_FATAL_FAILURE(fillStore(path));
    ASSERT_NO_FATAL_FAILURE(GetParam().damage(path));

    const QByteArray damaged = contentsOf(path);
    const bool damagedIsFolder = QFileInfo(path).isDir();

    LogCapture logs;
    launch();
    // A start that keeps nothing leaves the file alone.
    EXPECT_TRUE(setAside().isEmpty());
    auto *push = qobject_cast<SsePushClient *>(delegate->pushService());
    push->setApplicationStateSource([] { return ApplicationState::Active; });
    push->deliverRemoteNotification(
        {{"extra_key", QVariantMap{{"type", 3}, {"msg", QVariantMap{{"title", "坏库之后"}, {"msg", "照常保存"}}}}}});
    const auto messages = storedMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->title, "坏库之后");

    // The damaged file is kept as it was, under a name with the time, and the log says so once.
    const QStringList aside = setAside();
    ASSERT_EQ(aside.size(), 1);
    const QString kept = QDir(PrivateStorage::dataFolder()).filePath(aside.first());
    EXPECT_EQ(QFileInfo(kept).isDir(), damagedIsFolder);
    EXPECT_EQ(contentsOf(kept), damaged);
    const QStringList said = logs.lines().filter(QStringLiteral("message store"));
    ASSERT_EQ(said.size(), 1) << logs.all().toStdString();
    EXPECT_FALSE(said.first().contains(QLatin1Char('\n'))) << said.first().toStdString();
    EXPECT_TRUE(said.first().contains(kept)) << said.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedStore, ::testing::ValuesIn(damages), NamedCases::ByName());

// Sets the file's immutable attribute (which even its owner, even root, cannot write through,
// rename or remove) while it lives.
class ImmutableFile
{
public:
    explicit ImmutableFile(const QString &path) : m_path(path) { m_set = chattr(QStringLiteral("+i")); }
    ~ImmutableFile()
    {
        if (m_set)
            chattr(QStringLiteral("-i"));
    }
    bool isSet() const { return m_set; }

private:
    bool chattr(const QString &change) const
    {
        return QProcess::execute(QStringLiteral("chattr"), {change, m_path}) == 0;
    }
    QString m_path;
    bool m_set = false;
};

class ImmutableStore : public AppTest
{};

// A store the application can neither write nor set aside is named in one line at start; each
// message pushed then is announced though it cannot be kept.
TEST_F(ImmutableStore, IsNamedInOneLineAndPushedMessagesAreStillAnnounced)
{
    const QString path = AppDelegate::documentFilePath(AppDelegate::kDatabaseFileName);
    ASSERT_TRUE(QDir().mkpath(PrivateStorage::dataFolder()));
    ASSERT_NO_FATAL_FAILURE(fillStore(path));
    const ImmutableFile immutable(path);
    if (!immutable.isSet())
        GTEST_SKIP() << "chattr +i is not allowed here (it needs root and a file system with attributes)";

    LogCapture logs;
    launch();
    auto *push = qobject_cast<SsePushClient *>(delegate->pushService());
    push->setApplicationStateSource([] { return ApplicationState::Active; });
    push->deliverRemoteNotification(
        {{"extra_key", QVariantMap{{"type", 3}, {"msg", QVariantMap{{"title", "存不进"}, {"msg", "照样通知"}}}}}});

    const QStringList said = logs.lines().filter(QStringLiteral("message store"));
    ASSERT_EQ(said.size(), 1) << logs.all().toStdString();
    EXPECT_TRUE(said.first().contains(QLatin1String("cannot be written"))) << said.first().toStdString();
    EXPECT_TRUE(said.first().contains(QLatin1String("cannot be set aside"))) << said.first().toStdString();
    EXPECT_TRUE(logs.contains(QStringLiteral("push message could not be stored"))) << logs.all().toStdString();
    EXPECT_EQ(QDir(PrivateStorage::dataFolder()).entryList(QDir::Files), QStringList{AppDelegate::kDatabaseFileName});
}

} // namespace
