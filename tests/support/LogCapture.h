#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>

// Every log line written while it lives, kept here instead of going to the log.
class LogCapture
{
public:
    LogCapture() { m_previous = qInstallMessageHandler(&LogCapture::record); }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        captured().clear();
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    bool contains(const QString &text) const { return all().contains(text); }
    QString all() const { return lines().join(QLatin1Char('\n')); }
    // The lines one by one, only those of `type` when it is given.
    QStringList lines(std::optional<QtMsgType> type = std::nullopt) const
    {
        QStringList out;
        for (const auto &[kind, line] : captured()) {
            if (!type || kind == *type)
                out.append(line);
        }
        return out;
    }

private:
    static QList<std::pair<QtMsgType, QString>> &captured()
    {
        static QList<std::pair<QtMsgType, QString>> lines;
        return lines;
    }
    static void record(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        captured().append({type, message});
    }
    QtMessageHandler m_previous = nullptr;
};
