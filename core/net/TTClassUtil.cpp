/*
 * Makes a reply record whose type is looked up by name in the wire record registry and fills it
 * from the parsed reply; an unknown name gives an invalid QVariant.
 */
#include "core/net/TTClassUtil.h"

#include "core/wire/JSONModel.h"
#include "core/wire/WireRecordRegistry.h"

namespace TTClassUtil {

QVariant createObjectFromClass_withInitSelector_withArgument_withArgument(const QString &className,
                                                                          const QJsonValue &dictionary)
{
    const QMetaType type = WireRecordRegistry::typeNamed(className);
    if (!type.isValid())
        return {};
    QVariant record(type);
    JSONModel::initWithDictionary(type, record.data(), dictionary);
    return record;
}

} // namespace TTClassUtil
