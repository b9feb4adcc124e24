#include "platform/push/SseEventParser.h"

#include <algorithm>
#include <utility>

void SseEventParser::feed(QByteArrayView bytes, const Sink &sink)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while (at != end && !m_overflowed) {
        if (std::exchange(m_skipLineFeed, false) && *at == '\n') {
            ++at;
            continue;
        }
        // A line is taken in one step, and read where it lies unless it began in an earlier
        // piece: a stream of short events costs a few steps per event.
        const char *lineEnd = std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
        if (heldBytes() + (lineEnd - at) > kMaxEventBytes) {
            m_overflowed = true;
            m_line.clear();
            m_type.clear();
            m_data.clear();
            return;
        }
        if (lineEnd == end) {
            m_line.append(at, lineEnd - at);
            return;
        }
        // A CR may be the first half of a CRLF that arrives in the next piece.
        m_skipLineFeed = *lineEnd == '\r';
        const QByteArrayView piece(at, lineEnd);
        at = lineEnd + 1;
        if (m_line.isEmpty()) {
            if (!takeLine(piece, sink))
                return;
        } else {
            m_line.append(piece);
            const QByteArray line = std::exchange(m_line, {});
            if (!takeLine(line, sink))
                return;
        }
    }
}

void SseEventParser::reset()
{
    m_line.clear();
    m_skipLineFeed = false;
    m_type.clear();
    m_data.clear();
    m_hasData = false;
    m_overflowed = false;
}

bool SseEventParser::takeLine(QByteArrayView line, const Sink &sink)
{
    if (line.isEmpty()) {
        const bool hasData = std::exchange(m_hasData, false);
        SseEvent event;
        if (!m_type.isEmpty())
            event.type = std::exchange(m_type, {});
        event.data = std::exchange(m_data, {});
        return !hasData || sink(event);
    }
    if (line.startsWith(':'))
        return true; // a comment: the server's keep-alive

    const qsizetype colon = line.indexOf(':');
    const QByteArrayView field = colon < 0 ? line : line.first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : line.sliced(colon + 1);
    if (value.startsWith(' '))
        value = value.sliced(1);

    if (field == "data") {
        if (m_hasData)
            m_data.append('\n');
        m_data.append(value);
        m_hasData = true;
    } else if (field == "event") {
        m_type = value.toByteArray();
    }
    // "id", "retry" and unknown fields carry nothing this client uses.
    return true;
}
