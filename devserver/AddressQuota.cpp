/*
 * Counts the open connections of each address under one mutex and hands out move-only tickets. A
 * ticket gives its slot back when it is destroyed or overwritten. Each ticket holds a raw pointer
 * to its quota, so the quota must outlive every ticket it issued.
 */
#include "AddressQuota.h"

#include <utility>

AddressQuota::Ticket::Ticket(AddressQuota *quota, std::string address) : m_quota(quota), m_address(std::move(address))
{}

AddressQuota::Ticket::Ticket(Ticket &&other) noexcept
    : m_quota(std::exchange(other.m_quota, nullptr)), m_address(std::move(other.m_address))
{}

AddressQuota::Ticket &AddressQuota::Ticket::operator=(Ticket &&other) noexcept
{
    if (this != &other) {
        // The ticket being overwritten releases its own slot first; otherwise that address would
        // stay counted forever.
        if (m_quota)
            m_quota->release(m_address);
        m_quota = std::exchange(other.m_quota, nullptr);
        m_address = std::move(other.m_address);
    }
    return *this;
}

AddressQuota::Ticket::~Ticket()
{
    if (m_quota)
        m_quota->release(m_address);
}

AddressQuota::AddressQuota(size_t perAddress) : m_perAddress(perAddress) {}

AddressQuota::Ticket AddressQuota::admit(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    // operator[] creates a zero count for a new address, so the first connection from it gets
    // through.
    size_t &open = m_open[address];
    if (open >= m_perAddress)
        return {};
    ++open;
    return Ticket(this, address);
}

void AddressQuota::release(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_open.find(address);
    // Entries are erased when their count reaches zero, so the map holds only addresses that have
    // a connection open.
    if (it != m_open.end() && --it->second == 0)
        m_open.erase(it);
}
