/*
 * Serves one configured coordinate as a Qt position source. Starting or requesting an update arms
 * a single queued report. That report stamps the coordinate with the current UTC time, keeps it as
 * the last known position and emits it once.
 */
#include "platform/map/FixedPositionSource.h"

#include <QDateTime>

FixedPositionSource::FixedPositionSource(const QGeoCoordinate &position, QObject *parent)
    : QGeoPositionInfoSource(parent), m_position(position)
{}

QGeoPositionInfo FixedPositionSource::lastKnownPosition(bool) const
{
    // An empty QGeoPositionInfo until the first report has run; the satellite-only flag is
    // ignored.
    return m_last;
}

void FixedPositionSource::startUpdates()
{
    m_active = true;
    // Queued so the fix is emitted from the event loop after this call returns. A stopUpdates
    // before then clears m_active and cancels it.
    QMetaObject::invokeMethod(this, &FixedPositionSource::report, Qt::QueuedConnection);
}

void FixedPositionSource::stopUpdates()
{
    m_active = false;
}

void FixedPositionSource::requestUpdate(int)
{
    startUpdates();
}

void FixedPositionSource::report()
{
    if (!m_active)
        return;
    // Cleared so one start yields one fix: two starts queue two reports, but the second finds
    // m_active false and returns.
    m_active = false;
    m_last = QGeoPositionInfo(m_position, QDateTime::currentDateTimeUtc());
    emit positionUpdated(m_last);
}
