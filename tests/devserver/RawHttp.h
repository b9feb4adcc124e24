#pragma once
// HTTP/1.1 over a plain loopback socket, for what a well-behaved client never does: a body cut
// short, a length announced and never sent, many connections at once, a head sent a byte at a
// time, one that never ends.

#include <QByteArray>
#include <QJsonObject>

#include <functional>

namespace RawHttp {

enum class Ending {
    KeepOpen, // wait for the whole reply with the connection open
    EndSending, // close the sending side after the bytes: the body ends there
};

// One connection to 127.0.0.1:port.
class Connection
{
public:
    // from: the loopback address the connection comes from ("127.0.0.2": a client on another
    // address than the tests' own).
    explicit Connection(quint16 port, const char *from = "127.0.0.1");
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Sends bytes and returns what came back: the first whole reply, or what had arrived when
    // the server closed (the connection is then closed too) or waitMs passed.
    QByteArray exchange(const QByteArray &bytes, Ending ending = Ending::KeepOpen, int waitMs = 5000);
    // What arrives until marker has, the server closes (the connection is then closed too) or
    // waitMs pass.
    QByteArray readUntil(const QByteArray &marker, int waitMs = 5000);
    // Sends bytes and waits for nothing; false when they could not all be sent.
    bool send(const QByteArray &bytes);
    // Sends head, then filler over and over, until the server answers or closes or limit bytes
    // are out; then what came back within waitMs (the first whole reply). sent: the bytes out.
    QByteArray flood(const QByteArray &head, const QByteArray &filler, qint64 limit, qint64 &sent, int waitMs = 5000);

private:
    // What arrives until enough says so, the server closes (the connection is then closed too)
    // or waitMs pass.
    QByteArray receive(const std::function<bool(const QByteArray &)> &enough, int waitMs);
    void close();
    int m_fd = -1;
};

// exchange on a connection of its own.
QByteArray exchange(quint16 port, const QByteArray &bytes, Ending ending = Ending::KeepOpen, int waitMs = 5000);

// A request with the given head lines and body; Content-Length is the body's unless given.
QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &body,
                   const QList<QByteArray> &headers = {});

int status(const QByteArray &reply); // 0 when there is no status line
QJsonObject json(const QByteArray &reply); // the body as a JSON object

} // namespace RawHttp
