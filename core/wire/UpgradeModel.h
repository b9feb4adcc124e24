/*
 * Declares the version record that a version check returns, as a Qt gadget whose string fields are
 * all MEMBER properties. It is registered as a meta-type so it can be nested inside
 * UpgradeRetDataModel and held in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The version record of the version check.
struct UpgradeModel
{
    Q_GADGET
    // The newest version arrives as "newVersion".
    Q_CLASSINFO("json:myNewVersion", "newVersion")
    Q_PROPERTY(QString pdtKey MEMBER pdtKey)
    Q_PROPERTY(QString pdtName MEMBER pdtName)
    Q_PROPERTY(QString updateDesc MEMBER updateDesc)
    Q_PROPERTY(QString minVersion MEMBER minVersion)
    Q_PROPERTY(QString downLink MEMBER downLink)
    Q_PROPERTY(QString pdtVersion MEMBER pdtVersion)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString myNewVersion MEMBER myNewVersion)
public:
    QString pdtKey;
    QString pdtName;
    QString updateDesc;
    QString minVersion;
    QString downLink;
    QString pdtVersion;
    QString remark;
    // The class info above pairs with this property by its exact name, so renaming the property
    // means renaming that key as well.
    QString myNewVersion;
    bool operator==(const UpgradeModel &) const = default;
};
Q_DECLARE_METATYPE(UpgradeModel)
