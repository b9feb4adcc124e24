#pragma once
// The head of a request as its bytes arrive, held to its bounds: no line over 8 KB (the request
// line neither), at most 100 header lines and 64 KB in all. It ends at its first empty line,
// as the HTTP library reads it, so the library never reads a head that was not checked here.

#include <cstddef>
#include <string>
#include <string_view>

class RequestHead
{
public:
    enum class State {
        Partial,
        Whole,
        TargetTooLong, // the request line is over its bound (414)
        TooLarge, // a header line, the number of headers or the whole head is over its bound (431)
    };

    static constexpr size_t maxLine = 8 << 10;
    static constexpr size_t maxHeaders = 100;
    static constexpr size_t maxSize = 64 << 10;

    // Takes the next bytes that arrived; once the head is whole or refused, the rest is not its.
    State scan(std::string_view bytes);
    State state() const { return m_state; }
    bool isRefused() const { return m_state == State::TargetTooLong || m_state == State::TooLarge; }
    // A head the HTTP library can read in place of a refused one: its request line, when that
    // was within bounds, and no header.
    std::string replacement() const;
    // Starts the head of the next request.
    void reset() { *this = RequestHead(); }

private:
    State m_state = State::Partial;
    size_t m_size = 0;
    size_t m_lineSize = 0;
    size_t m_headers = 0;
    char m_last = 0;
    bool m_inRequestLine = true;
    std::string m_requestLine;
};
