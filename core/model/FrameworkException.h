#pragma once

#include <QString>
#include <exception>
#include <string>

// Raised on misuse of the framework (a request before the base URL is set, a record the store
// cannot map, the default database used before it was opened): programming errors, never
// run-time conditions.
class FrameworkException : public std::exception
{
public:
    FrameworkException(QString name, QString reason)
        : m_name(std::move(name)), m_reason(std::move(reason)),
          m_what((m_name + QLatin1String(": ") + m_reason).toStdString())
    {}
    const QString &name() const { return m_name; }
    const QString &reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_name;
    QString m_reason;
    std::string m_what;
};
