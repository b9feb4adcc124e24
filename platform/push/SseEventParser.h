#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// One dispatched server-sent event.
struct SseEvent
{
    QByteArray type = QByteArrayLiteral("message");
    QByteArray data; // the "data:" lines joined by "\n"
};

// Turns the bytes of a text/event-stream, as they arrive in arbitrary pieces, into events:
// CR, LF and CRLF line ends, multi-line data, comment lines and the optional space after the
// field's colon, as the server-sent events format defines them.
//
// Each event is handed on the moment its blank line is read, so no list of events builds up
// however many a piece holds. What it holds is bounded: once the event being received (its type
// and data so far and the line being read) grows past kMaxEventBytes, the parser has overflowed
// and takes nothing more until reset(), so that a broken or hostile server cannot fill memory
// with one endless line.
class SseEventParser
{
public:
    static constexpr qsizetype kMaxEventBytes = 1024 * 1024;

    // Told of each completed event; returns whether to go on reading the piece.
    using Sink = std::function<bool(const SseEvent &)>;

    // Reads the bytes, handing on each event they complete. When the sink says stop, the rest
    // of the piece is left unread (the connection it came from has gone). Nothing once overflowed.
    void feed(QByteArrayView bytes, const Sink &sink);
    bool overflowed() const { return m_overflowed; }
    // The bytes of the event being put together (the line being read included).
    qsizetype heldBytes() const { return m_line.size() + m_type.size() + m_data.size(); }
    // Forgets a half-received event and an overflow, for a new connection.
    void reset();

private:
    // One whole line, its end taken off; false when the sink said stop.
    bool takeLine(QByteArrayView line, const Sink &sink);

    QByteArray m_line;
    bool m_skipLineFeed = false;
    QByteArray m_type;
    QByteArray m_data;
    bool m_hasData = false;
    bool m_overflowed = false;
};
