/*
 * Implements the session cache as a lazily created process-wide instance that keeps plain values
 * in QSettings and secrets in a SecretStore. The persisting setters update the in-memory field
 * first and then write; storeDefault syncs at once, and an invalid value removes the key.
 * initCache only records which entry each secret is to be read from; secret() reads it on first
 * access and clears the pending entry, so later reads come from memory.
 */
#include "core/session/UserInfoCache.h"

#include "core/session/DefaultPoiFile.h"
#include "core/util/AppConfig.h"
#include "core/wire/JSONModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace {

const QString infoMcUser = QStringLiteral("INFO_MC_USER");
const QString infoLoginSign = QStringLiteral("INFO_LOGIN_SIGN");
const QString infoUserAccount = QStringLiteral("INFO_USER_ACCOUNT");
const QString infoUserPassword = QStringLiteral("INFO_USER_PASSWORD");
const QString infoUserLv2Password = QStringLiteral("INFO_USER_LV2_PASSWORD");
const QString infoIsNotFirstUser = QStringLiteral("INFO_IS_NOT_FIRST_USER");
const QString cdvUuid = QStringLiteral("CDVUUID");

std::unique_ptr<UserInfoCache> &instance()
{
    static std::unique_ptr<UserInfoCache> cache;
    return cache;
}

} // namespace

UserInfoCache *UserInfoCache::shareApi()
{
    // Built on first use; after resetShareApi() the next call builds a fresh cache that has not
    // run initCache().
    if (!instance())
        instance().reset(new UserInfoCache);
    return instance().get();
}

void UserInfoCache::resetShareApi()
{
    instance().reset();
}

UserInfoCache::UserInfoCache() : m_secrets(AppConfig::shared().keychainService) {}

UserInfoCache::~UserInfoCache()
{
    qDeleteAll(m_defaultPois);
}

void UserInfoCache::initCache()
{
    initMcUser();
    initDefaultPoi();
    m_userPassword = {{}, infoUserPassword};
    m_userLv2Password = {{}, infoUserLv2Password};
    m_userAccount = m_defaults.value(infoUserAccount).toString();
    m_isNotFirstUse = m_defaults.value(infoIsNotFirstUser, false).toBool();
    // A sign is only ever stored with its user's record: without one there is none to read, and a
    // first start does not open the secret store at all.
    m_loginSign = {{}, m_mcUserModel ? infoLoginSign : QString()};
    m_address = QStringLiteral("");
}

void UserInfoCache::initMcUser()
{
    // Cleared first so that a missing or unparseable archive leaves no user rather than the
    // previous one.
    m_mcUserModel.reset();
    const QString archived = m_defaults.value(infoMcUser).toString();
    if (archived.isEmpty())
        return;
    McUserModel user;
    // Only a record that maps successfully is kept.
    if (JSONModel::initWithDictionary(user, QJsonDocument::fromJson(archived.toUtf8()).object()))
        m_mcUserModel = user;
}

void UserInfoCache::initDefaultPoi()
{
    setDefaultPois(DefaultPoiFile::load());
}

QString UserInfoCache::uniqueAppInstanceIdentifier()
{
    QString identifier = m_defaults.value(cdvUuid).toString();
    if (identifier.isEmpty()) {
        // The desktop has no vendor identifier: one generated UUID stands for the installation.
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        storeDefault(cdvUuid, identifier);
    }
    // Never logged: it identifies the device, and every request carries its first 8 characters.
    return identifier;
}

void UserInfoCache::setMcUserModel(const std::optional<McUserModel> &user)
{
    m_mcUserModel = user;
    if (!user) {
        // An invalid QVariant removes the archived user.
        storeDefault(infoMcUser, {});
        return;
    }
    // The sign lives in the secret store only.
    QJsonObject archived = JSONModel::toDictionary(*user);
    archived.remove(QStringLiteral("sign"));
    storeDefault(infoMcUser, QString::fromUtf8(QJsonDocument(archived).toJson(QJsonDocument::Compact)));
}

void UserInfoCache::setLoginSign(const QString &sign)
{
    m_loginSign = {sign, {}};
    storeSecret(infoLoginSign, sign);
}

void UserInfoCache::signOut()
{
    // The record's copy of the sign is blanked only when it holds one, which spares a settings
    // write.
    if (m_mcUserModel && !m_mcUserModel->sign.isEmpty()) {
        McUserModel user = *m_mcUserModel;
        user.sign = QStringLiteral("");
        setMcUserModel(user);
    }
    // A null text removes the stored sign; the second password is reset to empty with no pending
    // entry, so it is not read from the store again.
    setLoginSign(QString());
    m_userLv2Password = {};
}

void UserInfoCache::setUserAccount(const QString &account)
{
    m_userAccount = account;
    // A null account removes the entry, while an empty but non-null one is stored as an empty
    // text.
    storeDefault(infoUserAccount, account.isNull() ? QVariant() : QVariant(account));
}

void UserInfoCache::setUserPassword(const QString &password)
{
    m_userPassword = {password, {}};
    storeSecret(infoUserPassword, password);
}

void UserInfoCache::setIsNotFirstUse(bool notFirstUse)
{
    m_isNotFirstUse = notFirstUse;
    storeDefault(infoIsNotFirstUser, notFirstUse);
}

void UserInfoCache::setDefaultPois(QList<PoinfoModel *> pois)
{
    // The cache owns the places: the old ones are deleted before the new list is taken over.
    qDeleteAll(m_defaultPois);
    m_defaultPois = std::move(pois);
}

void UserInfoCache::storeDefault(const QString &entry, const QVariant &value)
{
    if (value.isValid())
        m_defaults.setValue(entry, value);
    else
        m_defaults.remove(entry);
    m_defaults.sync();
}

void UserInfoCache::storeSecret(const QString &entry, const QString &value)
{
    // When the store does not answer, the value set above stays in memory for this run.
    if (value.isNull())
        m_secrets.remove(entry);
    else
        m_secrets.write(entry, value);
}

QString UserInfoCache::secret(Secret &secret) const
{
    if (!secret.pendingEntry.isEmpty()) {
        // An absent item or an unanswering store gives a null text, and the entry is still
        // cleared, so the store is asked only once.
        secret.value = m_secrets.read(secret.pendingEntry).value_or(QString());
        secret.pendingEntry.clear();
    }
    return secret.value;
}
