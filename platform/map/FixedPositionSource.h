/*
 * Declares the one-coordinate source. It claims every positioning method, a zero minimum interval
 * and always NoError, since nothing in it can fail.
 */
#pragma once

#include <QGeoPositionInfoSource>

// A position source that always reports one configured coordinate, once per request or start.
class FixedPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    FixedPositionSource(const QGeoCoordinate &position, QObject *parent = nullptr);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }

public slots:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    void report();

    // Fixed at construction; each report emits it with a fresh timestamp.
    QGeoCoordinate m_position;
    QGeoPositionInfo m_last;
    // Set by startUpdates, cleared by stopUpdates or by the report it armed.
    bool m_active = false;
};
