/*
 * Doubles each returned delay up to longest, which the constructor clamps to at least first.
 */
#include "platform/push/ReconnectBackoff.h"

#include <algorithm>

ReconnectBackoff::ReconnectBackoff(Delay first, Delay longest)
    : m_first(first), m_longest(std::max(first, longest)), m_next(first)
{}

ReconnectBackoff::Delay ReconnectBackoff::nextDelay()
{
    const Delay delay = m_next;
    // With the defaults the delays run 1, 2, 4, 8, 16, 30, 30 s.
    m_next = std::min(m_next * 2, m_longest);
    return delay;
}

void ReconnectBackoff::reset()
{
    m_next = m_first;
}
