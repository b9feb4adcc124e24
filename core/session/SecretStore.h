#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

// Synchronous access to the OS secret store (Secret Service through QtKeychain, never its
// plaintext fallback), one item per key under one service name. Once the store fails to
// answer (no D-Bus session, no backend, locked, time-out) it is treated as absent for the
// rest of the object's life, and one warning without any secret is logged.
class SecretStore
{
public:
    explicit SecretStore(QString service, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The stored text; nothing when the item is absent or the store does not answer.
    std::optional<QString> read(const QString &key);
    // False when the store does not answer.
    bool write(const QString &key, const QString &value);
    // Removing an absent item succeeds.
    bool remove(const QString &key);

private:
    enum class Outcome { Done, NotFound, Unavailable };
    // Runs the job to its end or the time-out, whichever comes first.
    Outcome run(QKeychain::Job *job, const QString &key, QString *text = nullptr);
    void markUnavailable(const QString &why);

    const QString m_service;
    const std::chrono::milliseconds m_timeout;
    bool m_available = true;
};
