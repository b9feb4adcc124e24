#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

// Makes reply records by class name.
namespace TTClassUtil {

// A record of the named class filled from the parsed reply; a record with no field set when the
// reply does not fit the class; an invalid QVariant when no record class bears the name.
QVariant createObjectFromClass_withInitSelector_withArgument_withArgument(const QString &className,
                                                                          const QJsonValue &dictionary);

} // namespace TTClassUtil
