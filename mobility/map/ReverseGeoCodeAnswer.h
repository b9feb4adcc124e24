#pragma once

#include "platform/map/SearchTypes.h"

#include <QObject>

// The reverse geocoder's answer as the object of "NOTIFICATION_ADDRESS_UPDATED". It stays
// valid until the next answer arrives; listeners that keep it copy `result`.
class ReverseGeoCodeAnswer : public QObject
{
    Q_OBJECT
public:
    ReverseGeoCodeAnswer(const ReverseGeoCodeResult &result, QObject *parent) : QObject(parent), result(result) {}
    const ReverseGeoCodeResult result;
};
