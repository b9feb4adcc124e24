/*
 * Watches an X display for its first large drawing after arm(), over a connection of its own that
 * uses the DAMAGE extension and reads the server's events whenever the connection's socket has
 * data. arm() replaces the damage object on the root window and drains the reports of earlier
 * drawing while disarmed. readEvents() then emits painted() for the first rectangle at least as
 * large as the smallest frame and disarms, so each arm() gives at most one painted().
 */
#include "FirstFrameWatch.h"

#include <QSocketNotifier>

#include <cstdlib>

FirstFrameWatch::FirstFrameWatch(const QString &display, QSize smallestFrame, QObject *parent)
    : QObject(parent), m_smallestFrame(smallestFrame)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
    // xcb_connect returns a connection object even when it fails, and the destructor still
    // disconnects it; returning here leaves no notifier, and isValid() stays false.
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("cannot reach the X display ") + display;
        return;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        m_error = QStringLiteral("the X display has no DAMAGE extension");
        return;
    }
    // The extension answers nothing before its version is asked.
    std::free(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    m_notifyEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    auto *notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FirstFrameWatch::readEvents);
}

FirstFrameWatch::~FirstFrameWatch()
{
    if (isValid())
        dropDamage();
    if (m_connection)
        xcb_disconnect(m_connection);
}

void FirstFrameWatch::arm()
{
    if (!isValid())
        return;
    dropDamage();
    // The root window's damage takes in whatever is drawn in the windows on it.
    m_damage = xcb_generate_id(m_connection);
    xcb_damage_create(m_connection, m_damage, m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // A round trip, so that every report of earlier drawing has arrived, and is dropped below.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    m_armed = false;
    // The round trip may already have pulled those reports into xcb's queue, which the socket
    // notifier does not signal, so they are read here with m_armed false.
    readEvents();
    m_armed = true;
}

void FirstFrameWatch::dropDamage()
{
    if (!m_damage)
        return;
    xcb_damage_destroy(m_connection, m_damage);
    xcb_flush(m_connection);
    m_damage = 0;
}

void FirstFrameWatch::readEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by other clients and is masked off before comparing; any
        // other event is freed unread.
        if ((event->response_type & 0x7f) == m_notifyEvent) {
            const auto *notice = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            if (m_armed && notice->area.width >= m_smallestFrame.width()
                && notice->area.height >= m_smallestFrame.height()) {
                m_armed = false;
                emit painted();
            }
        }
        std::free(event);
    }
}
