/*
 * Tests the session cache singleton across simulated restarts. restart() drops the shared instance
 * and loads persisted state again, and clear() empties the secret entries and the settings before
 * and after each test. Ordinary fields such as the user record and the account go to QSettings.
 * The sign and passwords go to a separate secret store, are read on first access and never appear
 * in the settings file. The last pair of tests reruns this same binary as a child process with an
 * unreachable D-Bus session, to check that secrets fall back to memory with a single warning.
 */
#include "core/session/UserInfoCache.h"
#include "core/util/AppConfig.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Distinctive values, so that finding one in a file or a log is no accident.
const QString sign = "sign-7f3a9c-secret";
const QString password = "pw-5d21e8-secret";
const QString lv2Password = "lv2-88b0c4-secret";

// Builds a full user record that includes the sign, so a test can compare what survives a restart
// against it once the sign is removed.
McUserModel sampleUser()
{
    McUserModel user;
    user.userId = "u1";
    user.name = QString::fromUtf8("张三");
    user.mobilePhone = "13800000000";
    user.staffNo = "S001";
    user.rank = "3";
    user.sign = sign;
    return user;
}

// Reads the settings file from disk, so tests search the text actually written rather than what
// QSettings hands back; gives an empty string if the file cannot be opened.
QString settingsText()
{
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SessionCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    // Simulates an application restart: the old instance is discarded, a fresh one is made and
    // initCache loads persisted state, so anything held only in memory is gone.
    static UserInfoCache *restart()
    {
        UserInfoCache::resetShareApi();
        UserInfoCache *cache = UserInfoCache::shareApi();
        cache->initCache();
        return cache;
    }

    // Secrets are not kept in settings, so they are emptied through the cache first; clearing
    // QSettings alone would not reach them. The final reset makes the next shareApi call build a
    // fresh instance.
    static void clear()
    {
        UserInfoCache *cache = UserInfoCache::shareApi();
        cache->setLoginSign({});
        cache->setUserPassword({});
        QSettings().clear();
        // Flushes the cleared settings to disk, so settingsText and the next cache both see them
        // empty.
        QSettings().sync();
        UserInfoCache::resetShareApi();
    }
};

} // namespace

TEST_F(SessionCacheTest, FirstLaunchIsEmpty)
{
    UserInfoCache *cache = restart();
    EXPECT_FALSE(cache->mcUserModel());
    EXPECT_TRUE(cache->loginSign().isEmpty());
    EXPECT_TRUE(cache->userAccount().isEmpty());
    EXPECT_TRUE(cache->userPassword().isEmpty());
    EXPECT_FALSE(cache->isNotFirstUse());
    EXPECT_TRUE(cache->address().isEmpty());
    // The address is an empty string that is not null, so checks against a null string do not
    // match it.
    EXPECT_FALSE(cache->address().isNull());
    // Even with nothing saved, the cache offers four built-in places.
    ASSERT_EQ(cache->defaultPois().size(), 4);
    EXPECT_EQ(cache->defaultPois()[0]->name(), QString::fromUtf8("公司总部"));
    EXPECT_DOUBLE_EQ(cache->defaultPois()[1]->latitude(), 31.1942); // given as a text
    EXPECT_DOUBLE_EQ(cache->defaultPois()[1]->longitude(), 121.3203);
    EXPECT_EQ(cache->defaultPois()[1]->addrType(), 0);
}

TEST_F(SessionCacheTest, ValuesSurviveRestart)
{
    UserInfoCache *cache = restart();
    cache->setMcUserModel(sampleUser());
    cache->setLoginSign(sign);
    cache->setUserAccount("13800000000");
    cache->setUserPassword(password);
    cache->setUserLv2Password(lv2Password);
    cache->setIsNotFirstUse(true);

    // Only settings and the secret store carry values across this point; the in-memory level-two
    // password does not.
    cache = restart();
    McUserModel expected = sampleUser();
    expected.sign.clear(); // the sign is kept apart from the record
    ASSERT_TRUE(cache->mcUserModel());
    EXPECT_EQ(*cache->mcUserModel(), expected);
    EXPECT_EQ(cache->loginSign(), sign);
    EXPECT_EQ(cache->userAccount(), "13800000000");
    EXPECT_EQ(cache->userPassword(), password);
    EXPECT_TRUE(cache->userLv2Password().isEmpty()); // memory only during a run
    EXPECT_TRUE(cache->isNotFirstUse());
}

TEST_F(SessionCacheTest, SecretsAreReadOnFirstUseNotAtLoad)
{
    // A user who signed in before: the sign has a record to belong to.
    restart()->setMcUserModel(sampleUser());
    UserInfoCache *cache = restart();
    // Written behind the loaded cache: it still has to ask the secret store.
    SecretStore store(AppConfig::shared().keychainService);
    ASSERT_TRUE(store.write("INFO_LOGIN_SIGN", sign));
    ASSERT_TRUE(store.write("INFO_USER_PASSWORD", password));
    EXPECT_EQ(cache->loginSign(), sign);
    EXPECT_EQ(cache->userPassword(), password);
    // Read once: later changes behind it are not seen.
    ASSERT_TRUE(store.remove("INFO_LOGIN_SIGN"));
    EXPECT_EQ(cache->loginSign(), sign);
    // A value set before the first read wins over the stored one.
    cache = restart();
    cache->setUserLv2Password(lv2Password);
    ASSERT_TRUE(store.write("INFO_USER_LV2_PASSWORD", "other"));
    EXPECT_EQ(cache->userLv2Password(), lv2Password);
    // Removed here because clear() empties only the sign and the main password, so this entry
    // would otherwise outlive the test.
    ASSERT_TRUE(store.remove("INFO_USER_LV2_PASSWORD"));
}

TEST_F(SessionCacheTest, WithoutAUserRecordNoSignIsRead)
{
    // Left behind in the secret store by an installation whose settings are gone.
    SecretStore store(AppConfig::shared().keychainService);
    ASSERT_TRUE(store.write("INFO_LOGIN_SIGN", sign));
    UserInfoCache *cache = restart();
    // The stored sign is ignored because no user record was loaded to own it.
    EXPECT_TRUE(cache->loginSign().isEmpty());
    // Signing in stores a new sign as usual.
    cache->setMcUserModel(sampleUser());
    cache->setLoginSign("new-sign");
    // Once a user record exists, the new sign is stored and read back after the restart.
    EXPECT_EQ(restart()->loginSign(), "new-sign");
}

TEST_F(SessionCacheTest, SettingNothingRemovesEntries)
{
    UserInfoCache *cache = restart();
    cache->setMcUserModel(sampleUser());
    cache->setLoginSign(sign);
    cache->setUserAccount("acc");
    // After the restart all three read as absent, and the account key is gone from settings rather
    // than kept with an empty value.
    cache->setMcUserModel(std::nullopt);
    cache->setLoginSign({});
    cache->setUserAccount({});

    cache = restart();
    EXPECT_FALSE(cache->mcUserModel());
    EXPECT_TRUE(cache->loginSign().isEmpty());
    EXPECT_TRUE(cache->userAccount().isEmpty());
    EXPECT_FALSE(QSettings().contains("INFO_USER_ACCOUNT"));
}

TEST_F(SessionCacheTest, NothingSecretLandsInSettings)
{
    UserInfoCache *cache = restart();
    cache->setMcUserModel(sampleUser());
    cache->setLoginSign(sign);
    cache->setUserPassword(password);
    cache->setUserLv2Password(lv2Password);
    cache->setUserAccount("13800000000");
    const QString text = settingsText();
    // Positive checks come first, so an empty or unwritten file cannot make the checks below pass
    // without testing anything.
    ASSERT_TRUE(text.contains("INFO_MC_USER"));
    ASSERT_TRUE(text.contains("13800000000"));
    for (const QString &secret : {sign, password, lv2Password})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    // Not even the key names of the secret entries may appear in settings.
    for (const char *entry : {"INFO_LOGIN_SIGN", "INFO_USER_PASSWORD", "INFO_USER_LV2_PASSWORD"})
        EXPECT_FALSE(text.contains(entry)) << entry;
}

TEST_F(SessionCacheTest, DeviceIdentifierIsAStableUpperCaseUuid)
{
    UserInfoCache *cache = restart();
    const QString identifier = cache->uniqueAppInstanceIdentifier();
    // \A and \z anchor the whole string, so the identifier must be exactly an 8-4-4-4-12 UUID in
    // upper-case hex.
    EXPECT_TRUE(QRegularExpression("\\A[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\z")
                    .match(identifier)
                    .hasMatch())
        << identifier.toStdString();
    EXPECT_EQ(cache->uniqueAppInstanceIdentifier(), identifier);
    // The identifier is stored in settings under CDVUUID, which is how it survives the restart
    // below.
    EXPECT_EQ(QSettings().value("CDVUUID").toString(), identifier);
    EXPECT_EQ(restart()->uniqueAppInstanceIdentifier(), identifier);
}

TEST_F(SessionCacheTest, DeviceIdentifierNeverGoesToTheLog)
{
    QStringList logLines;
    QString made, read;
    {
        // LogCapture collects log lines while it is in scope. It covers both the restart that
        // creates the identifier and the restart that loads it back.
        LogCapture logs;
        made = restart()->uniqueAppInstanceIdentifier();
        read = restart()->uniqueAppInstanceIdentifier();
        logLines = logs.lines();
    }
    ASSERT_EQ(made, read);
    // The first 8 characters are what every request sends as its device id.
    for (const QString &line : logLines)
        EXPECT_FALSE(line.contains(made.left(8), Qt::CaseInsensitive)) << line.toStdString();
}

// Runs in a child process whose D-Bus session address leads nowhere (see the next test).
TEST(SecretStoreFallbackChild, KeepsSecretsInMemory)
{
    // Skipped in a normal run; only the parent test sets this variable, so this body runs only
    // against the broken bus.
    if (qEnvironmentVariableIsEmpty("STAFFRIDE_SECRET_FALLBACK_CHILD"))
        GTEST_SKIP() << "runs only as the child of SecretStoreFallback";
    // No fixture is used: the child is a new process, so the singleton starts fresh there.
    UserInfoCache *cache = UserInfoCache::shareApi();
    cache->initCache();
    cache->setLoginSign(sign);
    cache->setUserPassword(password);
    cache->setUserLv2Password(lv2Password);
    EXPECT_EQ(cache->loginSign(), sign);
    EXPECT_EQ(cache->userPassword(), password);
    EXPECT_EQ(cache->userLv2Password(), lv2Password);
    // Even when the secret store cannot be reached, secrets are not written to settings instead.
    EXPECT_FALSE(settingsText().contains(sign));
    EXPECT_FALSE(settingsText().contains(password));
}

TEST(SecretStoreFallback, UnreachableStoreKeepsSecretsInMemoryWithOneWarning)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STAFFRIDE_SECRET_FALLBACK_CHILD", "1");
    // Points the session bus at a socket path that does not exist, so the secret store cannot be
    // reached.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/staffride-bus");
    environment.remove("DISPLAY");
    child.setProcessEnvironment(environment);
    // Reruns this same test binary, filtered down to the child test.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SecretStoreFallbackChild.*"});
    // A hanging child fails this assertion after 60000 ms instead of blocking the run.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test also exits with 0, so this checks that the child really ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // Three secrets are written and read, yet the warning must appear exactly once.
    EXPECT_EQ(output.count("secret store unavailable"), 1) << output.toStdString();
    // The secret values must not appear anywhere in the child's combined output either.
    for (const QString &secret : {sign, password, lv2Password})
        EXPECT_FALSE(output.contains(secret)) << secret.toStdString();
}
