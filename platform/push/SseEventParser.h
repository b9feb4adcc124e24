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
class SseEventParser
{
public:
    QList<SseEvent> feed(const QByteArray &bytes);
    // Forgets a half-received event, for a new connection.
    void reset();

private:
    void takeLine(QList<SseEvent> &events);

    QByteArray m_line;
    bool m_skipLineFeed = false;
    QByteArray m_type;
    QByteArray m_data;
    bool m_hasData = false;
};
