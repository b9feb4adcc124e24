#pragma once

#include <QMetaType>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// Fills an object of a given class from a dictionary (as parsed from JSON), guided by the
// declared type of each property. It never fails as a whole: keys that name no property,
// JSON nulls and values that do not convert are skipped.
//
// The class is a meta-type: a QObject subclass pointer (made with its Q_INVOKABLE plain
// constructor, owned by the caller), a gadget record, QVariantMap (a copy), QString (the
// dictionary's description) or QVariantList ("key:value" texts). A list property's elements
// are converted to the class a Q_CLASSINFO("__<key>Class", "<meta-type name>") names.
namespace NSDictionary_LK_NSDictionary2Object {

// The filled object; an invalid QVariant when no property could be set.
QVariant objectByClass(const QVariantMap &dictionary, QMetaType type);

template <typename T>
std::unique_ptr<T> objectByClass(const QVariantMap &dictionary)
{
    static_assert(std::is_base_of_v<QObject, T>);
    const QVariant object = objectByClass(dictionary, QMetaType::fromType<T *>());
    return std::unique_ptr<T>(object.isValid() ? static_cast<T *>(object.value<QObject *>()) : nullptr);
}

} // namespace NSDictionary_LK_NSDictionary2Object
