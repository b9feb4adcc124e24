#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <functional>

// A scripted HTTP/1.1 server on a free loopback port, for transport tests that need replies the
// real back-end never gives (a status 500, HTML, a stall).
class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body = {};
        bool stall = false; // never answer
        QList<std::pair<QByteArray, QByteArray>> headers = {}; // further header lines
        enum class Delivery {
            whole, // the body with its length
            cutShort, // announces one byte more than the body, then closes
            stallMidBody, // announces one byte more than the body, then sends nothing more
            reset, // resets the connection instead of answering
            endless, // announces no length and repeats the body until the client goes
        };
        Delivery delivery = Delivery::whole;
    };
    using Handler = std::function<Response(const Request &)>;

    FakeHttpServer();
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path = {}) const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Answers every request with this JSON body and status.
    void respondWith(const QByteArray &body, int status = 200, const QByteArray &contentType = "application/json");

    const QList<Request> &requests() const { return m_requests; }

private:
    static void answer(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
};
