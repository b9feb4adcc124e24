/*
 * The three observed setters assign and emit their change signal only when the value differs, so
 * setting an equal value notifies nothing.
 */
#include "core/store/PoinfoModel.h"

void PoinfoModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void PoinfoModel::setLatitude(double latitude)
{
    if (latitude == m_latitude)
        return;
    m_latitude = latitude;
    emit latitudeChanged();
}

void PoinfoModel::setLongitude(double longitude)
{
    if (longitude == m_longitude)
        return;
    m_longitude = longitude;
    emit longitudeChanged();
}
