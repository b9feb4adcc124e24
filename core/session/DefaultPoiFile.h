#pragma once

#include "core/store/PoinfoModel.h"

#include <QList>
#include <QString>

// The default places shipped with the application: a JSON array of objects with "name",
// "address", "latitude" and "longitude" (numbers or numeric texts).
namespace DefaultPoiFile {

inline const QString kResourcePath = QStringLiteral(":/data/defpos.json");

// The places in file order, owned by the caller; elements that are not objects are skipped.
// Empty when the file is missing, unreadable or not an array.
QList<PoinfoModel *> load(const QString &path = kResourcePath);

} // namespace DefaultPoiFile
