#pragma once

// A reply record class of SameNamedRecord.cpp alone, named as ServiceObjectsTest.cpp's own:
// two classes, each in its file's unnamed namespace, under one name.
namespace SameNamedRecord {

// Makes this file's class known to Qt by its name, as holding one in a QVariant or mapping a
// reply into one does.
void makeKnown();

} // namespace SameNamedRecord
