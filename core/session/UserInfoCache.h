#pragma once

#include "core/session/SecretStore.h"
#include "core/store/PoinfoModel.h"
#include "core/wire/McUserModel.h"

#include <QGeoPositionInfo>
#include <QList>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The process-wide session cache: who is signed in and the few values screens share.
//
// User defaults (QSettings, written and synced at once): "INFO_MC_USER" (the user record as
// JSON, without its sign), "INFO_USER_ACCOUNT", "INFO_IS_NOT_FIRST_USER", "CDVUUID".
// OS secret store only: "INFO_LOGIN_SIGN", "INFO_USER_PASSWORD", "INFO_USER_LV2_PASSWORD"
// (the last is only read, never written: a value set during a run stays in memory). When the secret
// store does not answer, secrets are kept in memory for the run.
// Each secret is read on its first use after initCache(), not by initCache() itself: a start
// does not wait for the secret store before its first window is shown. The sign is stored only
// with a user record, and read only when one is there.
// Setting a null text (or no user record) removes the entry.
class UserInfoCache
{
public:
    static UserInfoCache *shareApi();
    // Drops the instance; the next shareApi() starts empty, as after a restart.
    static void resetShareApi();

    // Loads everything; called once at start-up.
    void initCache();
    void initMcUser();
    // Rebuilds the default places from the shipped file (DefaultPoiFile).
    void initDefaultPoi();

    // The installation's identifier: a generated upper-case UUID kept under "CDVUUID".
    QString uniqueAppInstanceIdentifier();

    std::optional<McUserModel> mcUserModel() const { return m_mcUserModel; }
    void setMcUserModel(const std::optional<McUserModel> &user);
    QString loginSign() const { return secret(m_loginSign); }
    void setLoginSign(const QString &sign);
    QString userAccount() const { return m_userAccount; }
    void setUserAccount(const QString &account);
    QString userPassword() const { return secret(m_userPassword); }
    void setUserPassword(const QString &password);
    QString userLv2Password() const { return secret(m_userLv2Password); }
    void setUserLv2Password(const QString &password) { m_userLv2Password = {password, {}}; }
    // Leaving the signed-in state (logout, a lost sign-in): the sign (also the user record's)
    // and the second password go; the user record and the account stay for the next login.
    void signOut();
    bool isNotFirstUse() const { return m_isNotFirstUse; }
    void setIsNotFirstUse(bool notFirstUse);

    QGeoPositionInfo currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(const QGeoPositionInfo &location) { m_currentLocation = location; }
    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    // Owned by the cache.
    const QList<PoinfoModel *> &defaultPois() const { return m_defaultPois; }
    void setDefaultPois(QList<PoinfoModel *> pois);

    ~UserInfoCache();

private:
    // A secret's value, or the entry it is still to be read from.
    struct Secret
    {
        QString value;
        QString pendingEntry;
    };

    UserInfoCache();
    QString secret(Secret &secret) const;
    void storeDefault(const QString &entry, const QVariant &value);
    void storeSecret(const QString &entry, const QString &value);

    QSettings m_defaults;
    mutable SecretStore m_secrets;
    std::optional<McUserModel> m_mcUserModel;
    mutable Secret m_loginSign;
    QString m_userAccount;
    mutable Secret m_userPassword;
    mutable Secret m_userLv2Password;
    bool m_isNotFirstUse = false;
    QGeoPositionInfo m_currentLocation;
    QString m_address;
    QList<PoinfoModel *> m_defaultPois;
};
