/*
 * Reads the shipped default places into newly allocated PoinfoModel objects, one per JSON object
 * in the file's top-level array, in file order.
 */
#include "core/session/DefaultPoiFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace DefaultPoiFile {

QList<PoinfoModel *> load(const QString &path)
{
    QList<PoinfoModel *> pois;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pois;
    // A document that does not parse, or is not an array, gives an empty array, so the list stays
    // empty.
    for (const QJsonValue &element : QJsonDocument::fromJson(file.readAll()).array()) {
        if (!element.isObject())
            continue;
        const QVariantMap place = element.toObject().toVariantMap();
        auto *poi = new PoinfoModel;
        poi->setName(place.value(QStringLiteral("name")).toString());
        poi->setAddress(place.value(QStringLiteral("address")).toString());
        poi->setLatitude(place.value(QStringLiteral("latitude")).toDouble());
        poi->setLongitude(place.value(QStringLiteral("longitude")).toDouble());
        poi->setAddrType(0);
        pois.append(poi);
    }
    return pois;
}

} // namespace DefaultPoiFile
