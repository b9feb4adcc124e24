/*
 * Holds the arguments of a password change with phone binding. Every property is REQUIRED, so
 * reading one from JSON fails unless each member is present and not null. When written with
 * toDictionary, a field left as a null QString is omitted from the object.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The arguments of a password change with phone binding, filled in code by its screen.
struct ChangeBindRequestModel
{
    Q_GADGET
    Q_PROPERTY(QString needCode MEMBER needCode REQUIRED)
    Q_PROPERTY(QString verifyCode MEMBER verifyCode REQUIRED)
    Q_PROPERTY(QString passwordOLd MEMBER passwordOLd REQUIRED)
    Q_PROPERTY(QString passwordNew MEMBER passwordNew REQUIRED)
    Q_PROPERTY(QString bindPhoneNew MEMBER bindPhoneNew REQUIRED)
    Q_PROPERTY(QString bindEmailNew MEMBER bindEmailNew REQUIRED)
    Q_PROPERTY(QString clientType MEMBER clientType REQUIRED)
public:
    QString needCode;
    QString verifyCode;
    QString passwordOLd;
    QString passwordNew;
    QString bindPhoneNew;
    QString bindEmailNew;
    QString clientType;
};
Q_DECLARE_METATYPE(ChangeBindRequestModel)
