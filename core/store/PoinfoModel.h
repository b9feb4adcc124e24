#pragma once

#include "core/store/TTDatabaseModel.h"

#include <QString>

// A place chosen on the map or offered as a default. Views observe name, latitude and
// longitude through their change signals. Never stored: its double fields have no column type.
class PoinfoModel : public TTDatabaseModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress)
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    // 1 for a place from the keyword place search; 0 otherwise.
    Q_PROPERTY(int addrType READ addrType WRITE setAddrType)
public:
    Q_INVOKABLE explicit PoinfoModel(QObject *parent = nullptr) : TTDatabaseModel(parent) {}

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude);
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude);
    int addrType() const { return m_addrType; }
    void setAddrType(int addrType) { m_addrType = addrType; }

signals:
    void nameChanged();
    void latitudeChanged();
    void longitudeChanged();

private:
    QString m_name;
    QString m_address;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    int m_addrType = 0;
};
