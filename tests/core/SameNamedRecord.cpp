/*
 * Registers with Qt a gadget named like ServiceObjectsTest.cpp's reply record, holding only an
 * int.
 */
#include "SameNamedRecord.h"

#include <QMetaType>

namespace {

struct PageResponseModel
{
    Q_GADGET
    Q_PROPERTY(int pages MEMBER pages)
public:
    int pages = 0;
};

} // namespace

void SameNamedRecord::makeKnown()
{
    qRegisterMetaType<PageResponseModel>();
}

#include "SameNamedRecord.moc"
