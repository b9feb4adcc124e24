#pragma once

#include <QMetaType>
#include <QString>

// Looks wire record classes up by their class name, as replies name the record they map into.
namespace WireRecordRegistry {

// Makes every wire record (and list of records) known to the meta-type system; idempotent.
void registerAll();

// The record class of that name; an invalid type when no record class bears it.
QMetaType typeNamed(const QString &className);

} // namespace WireRecordRegistry
