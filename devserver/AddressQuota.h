#pragma once
// How many connections each client address has open, so that one address cannot take them
// all: a connection holds a ticket of its address from its acceptance until it closes (or
// becomes a push stream, which has bounds of its own).

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

class AddressQuota
{
public:
    class Ticket
    {
    public:
        Ticket() = default;
        Ticket(Ticket &&other) noexcept;
        Ticket &operator=(Ticket &&other) noexcept;
        ~Ticket();

        explicit operator bool() const { return m_quota != nullptr; }

    private:
        friend class AddressQuota;
        Ticket(AddressQuota *quota, std::string address);

        AddressQuota *m_quota = nullptr;
        std::string m_address;
    };

    explicit AddressQuota(size_t perAddress);
    AddressQuota(const AddressQuota &) = delete;
    AddressQuota &operator=(const AddressQuota &) = delete;

    // A ticket for one more connection from address; an empty one when it has its share.
    Ticket admit(const std::string &address);

private:
    void release(const std::string &address);

    size_t m_perAddress;
    std::mutex m_mutex;
    std::map<std::string, size_t> m_open;
};
