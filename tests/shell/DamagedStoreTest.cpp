#include "ShellTestSupport.h"

#include "support/NamedCases.h"

#include "core/session/PrivateStorage.h"
#include "platform/push/SsePushClient.h"

#include <QDir>
#include <QFile>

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
    EXPECT_EQ(logs.all().count(QStringLiteral("message store")), 1) << logs.all().toStdString();
    EXPECT_TRUE(logs.contains(kept)) << logs.all().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedStore, ::testing::ValuesIn(damages), NamedCases::ByName());

} // namespace
