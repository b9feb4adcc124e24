/*
 * Wraps QtKeychain's asynchronous read, write and delete jobs in blocking calls. run() starts a
 * job and spins a local event loop until the job finishes or the time-out fires, then sorts the
 * result into Done, NotFound or Unavailable. An Unavailable outcome clears m_available, after
 * which every public call returns at once without touching the store.
 */
#include "core/session/SecretStore.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

using namespace QKeychain;

SecretStore::SecretStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{}

std::optional<QString> SecretStore::read(const QString &key)
{
    if (!m_available)
        return std::nullopt;
    QString text;
    if (run(new ReadPasswordJob(m_service), key, &text) != Outcome::Done)
        return std::nullopt;
    return text;
}

bool SecretStore::write(const QString &key, const QString &value)
{
    if (!m_available)
        return false;
    auto *job = new WritePasswordJob(m_service);
    job->setTextData(value);
    return run(job, key) == Outcome::Done;
}

bool SecretStore::remove(const QString &key)
{
    if (!m_available)
        return false;
    // An absent item counts as removed, so only Unavailable makes this return false.
    return run(new DeletePasswordJob(m_service), key) != Outcome::Unavailable;
}

SecretStore::Outcome SecretStore::run(Job *job, const QString &key, QString *text)
{
    // The job deletes itself once finished, even when it finishes after we stopped waiting.
    job->setAutoDelete(true);
    // With the insecure fallback off, a missing backend ends in an error instead of a plaintext
    // copy.
    job->setInsecureFallback(false);
    job->setKey(key);

    struct Result
    {
        bool finished = false;
        Error error = NoError;
        QString errorString;
        QString text;
    };
    auto result = std::make_shared<Result>();
    QEventLoop loop;
    const QMetaObject::Connection connection = QObject::connect(job, &Job::finished, &loop, [result, &loop](Job *done) {
        result->finished = true;
        result->error = done->error();
        result->errorString = done->errorString();
        if (auto *reader = qobject_cast<ReadPasswordJob *>(done))
            result->text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(m_timeout, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish within start() itself; then the loop is not entered at all.
    if (!result->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // After this disconnect, a job that finishes late can no longer reach the loop, which ends
    // with this frame.
    QObject::disconnect(connection);

    if (!result->finished) {
        markUnavailable(QStringLiteral("no answer in time"));
        return Outcome::Unavailable;
    }
    switch (result->error) {
    case NoError:
        if (text)
            *text = result->text;
        return Outcome::Done;
    case EntryNotFound:
        return Outcome::NotFound;
    default:
        markUnavailable(result->errorString);
        return Outcome::Unavailable;
    }
}

void SecretStore::markUnavailable(const QString &why)
{
    m_available = false;
    // The reason comes from the keychain backend and names no item's content.
    qWarning().noquote() << QLatin1String("secret store unavailable (") + why
                                + QLatin1String("): the sign and passwords are kept in memory for this run only");
}
