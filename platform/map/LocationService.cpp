/*
 * Drives the user-location service with one position source at a time. The source comes from a
 * process-wide factory, or else is built from the process-wide settings: a fixed coordinate or a
 * replayed NMEA log. Starting creates and wires the source, then queues the will-start callback,
 * followed by either the failure or the source's start. Stopping tears the source down and queues
 * the stop callback. Fixes pass through only when they come from the current source and are valid.
 */
#include "platform/map/LocationService.h"

#include "platform/map/FixedPositionSource.h"

#include <QFile>
#include <QNmeaPositionInfoSource>

namespace {

// Function-local statics: every instance shares one settings value and one factory, each built on
// first use.
LocationSettings &sharedSettings()
{
    static LocationSettings settings;
    return settings;
}

LocationService::SourceFactory &sharedFactory()
{
    static LocationService::SourceFactory factory;
    return factory;
}

QGeoPositionInfoSource *sourceFromSettings(QObject *parent, QString *error)
{
    const LocationSettings &settings = sharedSettings();
    if (settings.nmeaLogFile.isEmpty())
        return new FixedPositionSource(settings.position, parent);
    auto *file = new QFile(settings.nmeaLogFile);
    // On failure the error text is filled and the file freed. The caller gets null and reports the
    // text after the will-start callback.
    if (!file->open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the NMEA log %1: %2").arg(settings.nmeaLogFile, file->errorString());
        delete file;
        return nullptr;
    }
    auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
    // Parented to the source so the file is freed together with it.
    file->setParent(source);
    source->setDevice(file);
    return source;
}

} // namespace

LocationService::LocationService(QObject *parent) : QObject(parent) {}

LocationService::~LocationService() = default;

void LocationService::setSettings(const LocationSettings &settings)
{
    sharedSettings() = settings;
}

LocationSettings LocationService::settings()
{
    return sharedSettings();
}

void LocationService::setSourceFactory(SourceFactory factory)
{
    sharedFactory() = std::move(factory);
}

void LocationService::startUserLocationService()
{
    // Already locating: a second start is ignored and repeats no callbacks.
    if (m_source)
        return;
    QString error;
    const SourceFactory &factory = sharedFactory();
    // A factory may return null with an error text. A null source with an empty text produces only
    // the will-start callback.
    QGeoPositionInfoSource *source = factory ? factory(this, &error) : sourceFromSettings(this, &error);
    m_source = source;
    if (source) {
        connect(source, &QGeoPositionInfoSource::positionUpdated, this, &LocationService::positionUpdated);
        connect(source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error code) {
            failed(QStringLiteral("position source error %1").arg(int(code)));
        });
    }
    // The source starts after the will-start callback, so its first fix always comes later.
    QMetaObject::invokeMethod(
        this,
        [this, error, source = QPointer<QGeoPositionInfoSource>(source)] {
            // The QPointer capture matters if stop, or stop then start, ran before this queued
            // call. The source is then deleted or no longer m_source, and it is not started.
            if (m_delegate)
                m_delegate->willStartLocatingUser();
            if (!error.isEmpty())
                failed(error);
            else if (source && source == m_source)
                source->startUpdates();
        },
        Qt::QueuedConnection);
}

void LocationService::stopUserLocationService()
{
    if (!m_source)
        return;
    // Stopped before deleteLater so no further fixes are produced. m_source is cleared at once, so
    // isLocating turns false immediately and late fixes are dropped.
    m_source->stopUpdates();
    m_source->deleteLater();
    m_source = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_delegate)
                m_delegate->didStopLocatingUser();
        },
        Qt::QueuedConnection);
}

void LocationService::positionUpdated(const QGeoPositionInfo &info)
{
    // The sender check drops fixes still arriving from a source that was stopped or replaced.
    if (!m_source || sender() != m_source || !info.isValid())
        return;
    if (m_delegate)
        m_delegate->didUpdateUserLocation(UserLocation{info, true});
}

void LocationService::failed(const QString &message)
{
    if (m_delegate)
        m_delegate->didFailToLocateUserWithError(message);
}
