// Any bytes as a dictionary (a JSON object): converted into a pushed message record, an
// activity record and a probe with a property of every kind, and each value through every
// value conversion.
#include "core/store/MessageDto.h"
#include "core/util/NSDictionary_LK_NSDictionary2Object.h"
#include "core/util/NSObject_TypeEncode.h"
#include "core/wire/EventModel.h"
#include "support/ConversionProbe.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ConversionProbe::registerPlaceClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace NSObject_TypeEncode;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QVariantMap dictionary = document.object().toVariantMap();

    NSDictionary_LK_NSDictionary2Object::objectByClass<MessageDto>(dictionary);
    NSDictionary_LK_NSDictionary2Object::objectByClass<ConversionProbe>(dictionary);
    NSDictionary_LK_NSDictionary2Object::objectByClass(dictionary, QMetaType::fromType<EventModel>());
    NSDictionary_LK_NSDictionary2Object::objectByClass(dictionary, QMetaType::fromType<QVariantList>());
    NSDictionary_LK_NSDictionary2Object::objectByClass(dictionary, QMetaType::fromType<QString>());

    for (const QVariant &value : dictionary) {
        asString(value);
        asNumber(value);
        asInteger(value);
        asDouble(value);
        asDate(value);
        asData(value);
        objectAsBaseClass(value, QMetaType::fromType<QDateTime>());
    }
    return 0;
}
