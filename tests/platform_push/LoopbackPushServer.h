#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A push server on a free loopback port that speaks just enough HTTP for the push client:
// GET /push/stream?token=T&sign=S answers with an open text/event-stream, POST /push/register
// takes the form fields token, alias and sign.
class LoopbackPushServer : public QObject
{
    Q_OBJECT
public:
    struct Registration
    {
        QString token;
        QString alias;
        QString sign;
    };

    LoopbackPushServer();

    QUrl url() const;
    void send(const QByteArray &raw); // to every open stream
    void dropStreams();

    // Answers for later requests; 200 serves them normally.
    int streamStatus = 200;
    int registerStatus = 200;

    QList<QString> streamTokens; // one per stream request, in order
    QList<QString> streamSigns; // the sign of each stream request
    QList<Registration> registrations;
    int openStreams() const;

private:
    void onConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &method, const QUrl &target, const QByteArray &body);

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_streams;
};
