#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

// Fills wire records (Q_GADGET types) from JSON and back, by their declared properties.
//
// A property takes the member of the same name, or the one a Q_CLASSINFO("json:<property>",
// "<member>") names. Kinds: QString (a JSON number is taken as its decimal text), int, QJsonArray
// (raw elements), a nested record, QList of a record. Properties marked REQUIRED must be present
// and not null. An optional nested record that does not fit is left empty; a list with an element
// that does not fit rejects the whole value.
//
// A rejected value leaves the record exactly as it was: callers never see a half-filled record.
namespace JSONModel {

bool initWithDictionary(QMetaType type, void *record, const QJsonValue &json, QString *error = nullptr);

template <typename T>
bool initWithDictionary(T &record, const QJsonValue &json, QString *error = nullptr)
{
    return initWithDictionary(QMetaType::fromType<T>(), &record, json, error);
}

// The record as a JSON object under the same member names; empty (null) texts are left out.
QJsonObject toDictionary(QMetaType type, const void *record);

template <typename T>
QJsonObject toDictionary(const T &record)
{
    return toDictionary(QMetaType::fromType<T>(), &record);
}

// The decimal text of a JSON number, as a text field holds it ("10", "121.4737").
QString numberText(double value);

} // namespace JSONModel
