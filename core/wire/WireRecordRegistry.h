#pragma once

#include <QMetaType>
#include <QString>

#include <type_traits>

// Looks wire record classes up by their class name, as replies name the record they map into.
namespace WireRecordRegistry {

// Makes every wire record (and list of records) known to the meta-type system; idempotent.
void registerAll();

// Makes one record class known by its name and returns that name. Typed posts call it before
// they name their reply class, so a record class missing from registerAll() still arrives
// filled instead of as an empty record.
template <typename Record>
QString registerRecord()
{
    static_assert(std::is_same_v<std::remove_cv_t<decltype(Record::staticMetaObject)>, QMetaObject>,
                  "a wire record is a Q_GADGET");
    return QString::fromLatin1(QMetaType(qRegisterMetaType<Record>()).name());
}

// The record class of that name; an invalid type when no record class bears it.
QMetaType typeNamed(const QString &className);

} // namespace WireRecordRegistry
