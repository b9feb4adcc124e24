#pragma once

#include <QByteArray>
#include <QList>

// One dispatched server-sent event.
struct SseEvent
{
    QByteArray type = "message";
    QByteArray data; // the "data:" lines joined by "\n"
};

// Turns the bytes of a text/event-stream, as they arrive in arbitrary pieces, into events:
// CR, LF and CRLF line ends, multi-line data, comment lines and the optional space after the
// field's colon, as the server-sent events format defines them.
//
// What it holds is bounded: once the event being received (its data so far and the line being
// read) grows past kMaxEventBytes, the parser has overflowed and takes nothing more until
// reset(), so that a broken or hostile server cannot fill memory with one endless line.
class SseEventParser
{
public:
    static constexpr qsizetype kMaxEventBytes = 1024 * 1024;

    // The events completed by these bytes; none once overflowed.
    QList<SseEvent> feed(const QByteArray &bytes);
    bool overflowed() const { return m_overflowed; }
    // Forgets a half-received event and an overflow, for a new connection.
    void reset();

private:
    void takeLine(QList<SseEvent> &events);

    QByteArray m_line;
    bool m_skipLineFeed = false;
    QByteArray m_type;
    QByteArray m_data;
    bool m_hasData = false;
    bool m_overflowed = false;
};
