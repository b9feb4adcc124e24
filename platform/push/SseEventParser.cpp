#include "platform/push/SseEventParser.h"

#include <utility>

QList<SseEvent> SseEventParser::feed(const QByteArray &bytes)
{
    QList<SseEvent> events;
    for (const char c : bytes) {
        if (m_overflowed)
            break;
        if (m_skipLineFeed) {
            m_skipLineFeed = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r' || c == '\n') {
            // A CR may be the first half of a CRLF that arrives in the next piece.
            m_skipLineFeed = c == '\r';
            takeLine(events);
        } else {
            m_line.append(c);
            if (m_line.size() + m_data.size() > kMaxEventBytes) {
                m_overflowed = true;
                m_line.clear();
                m_data.clear();
            }
        }
    }
    return events;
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

void SseEventParser::takeLine(QList<SseEvent> &events)
{
    const QByteArray line = std::exchange(m_line, {});
    if (line.isEmpty()) {
        if (m_hasData) {
            SseEvent event;
            if (!m_type.isEmpty())
                event.type = m_type;
            event.data = m_data;
            events.append(event);
        }
        m_type.clear();
        m_data.clear();
        m_hasData = false;
        return;
    }
    if (line.startsWith(':'))
        return; // a comment: the server's keep-alive

    const qsizetype colon = line.indexOf(':');
    const QByteArray field = colon < 0 ? line : line.left(colon);
    QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
    if (value.startsWith(' '))
        value.remove(0, 1);

    if (field == "data") {
        if (m_hasData)
            m_data.append('\n');
        m_data.append(value);
        m_hasData = true;
    } else if (field == "event") {
        m_type = value;
    }
    // "id", "retry" and unknown fields carry nothing this client uses.
}
