#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Misuse of the object store (a property type it cannot map, a name that is no identifier,
// the default database used before it was opened). It is raised, never caught by the store.
class FmormException : public std::exception
{
public:
    FmormException(QString name, QString reason)
        : m_name(std::move(name)), m_reason(std::move(reason)), m_what((m_name + QLatin1String(": ") + m_reason).toUtf8())
    {
    }

    const QString &name() const { return m_name; }
    const QString &reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_name;
    QString m_reason;
    QByteArray m_what;
};
