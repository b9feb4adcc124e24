#include "RequestHead.h"

RequestHead::State RequestHead::scan(std::string_view bytes)
{
    for (const char c : bytes) {
        if (m_state != State::Partial)
            break;
        ++m_size;
        ++m_lineSize;
        if (m_inRequestLine)
            m_requestLine += c;
        if (m_lineSize > maxLine) {
            m_state = m_inRequestLine ? State::TargetTooLong : State::TooLarge;
        } else if (m_size > maxSize) {
            m_state = State::TooLarge;
        } else if (c == '\n') {
            // The library ends the head at a line that is exactly CR LF; any other line, even a
            // bare LF, is a header line to it.
            const bool empty = m_lineSize == 2 && m_last == '\r';
            if (m_inRequestLine)
                m_inRequestLine = false;
            else if (empty)
                m_state = State::Whole;
            else if (++m_headers > maxHeaders)
                m_state = State::TooLarge;
            m_lineSize = 0;
        }
        m_last = c;
    }
    return m_state;
}

std::string RequestHead::replacement() const
{
    // Without a target of its own, the request is refused as one for the root.
    const std::string line = m_state == State::TargetTooLong ? "GET / HTTP/1.1\r\n" : m_requestLine;
    return line + "\r\n";
}
