#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>

// A back-end stand-in on the loopback for the benches: answers every POST at once with the same
// JSON reply (keeping the connection open) and notes when each request had fully arrived.
class LoopbackStandIn : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackStandIn(QByteArray replyBody, QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    QString rootUrl() const;

signals:
    // A whole request has arrived (its target, for example "/zep/api/?apiName=mc.comm.upgrade").
    void requestArrived(const QByteArray &target);

private:
    void serve(QTcpSocket *socket);

    QByteArray m_reply;
    QHash<QTcpSocket *, QByteArray> m_pending;
    // Last, so it goes first: its connections still report to the members above as they close.
    QTcpServer m_server;
};
