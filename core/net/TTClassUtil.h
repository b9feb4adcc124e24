#pragma once

#include "core/wire/JSONModel.h"

#include <QJsonValue>

#include <type_traits>

// Makes reply records of the class the caller names by type.
namespace TTClassUtil {

// A Record filled from the parsed reply; a Record with no field set when the reply does not fit.
template <typename Record>
Record createObjectFromClass_withInitSelector_withArgument_withArgument(const QJsonValue &dictionary)
{
    static_assert(std::is_same_v<std::remove_cv_t<decltype(Record::staticMetaObject)>, QMetaObject>,
                  "a reply record is a Q_GADGET");
    Record record;
    JSONModel::initWithDictionary(record, dictionary);
    return record;
}

} // namespace TTClassUtil
