/*
 * Reads a request body through httplib's content reader with a byte cap. It sorts the result into
 * complete, too large or cut short, and wrap turns that outcome into a handler call or an error
 * reply. Every error reply also closes the connection, because the rest of the body may still be
 * unread on the socket.
 */
#include "BodyReader.h"

#include "HttpServer.h"

#include <cstdlib>

BodyReader::Outcome BodyReader::read(const httplib::Request &req, const httplib::ContentReader &reader, size_t cap,
                                     std::string &body)
{
    body.clear();
    if (declaresMoreThan(req, cap))
        return Outcome::TooLarge;
    bool tooLarge = false;
    const bool complete = reader([&](const char *data, size_t length) {
        // Returning false stops the reader, so bytes past the cap are never copied.
        if (body.size() + length > cap) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        HttpServer::bodyTaken();
        return true;
    });
    if (tooLarge || HttpServer::readAheadSpent())
        return Outcome::TooLarge;
    return complete ? Outcome::Complete : Outcome::CutShort;
}

bool BodyReader::declaresMoreThan(const httplib::Request &req, size_t cap)
{
    if (!req.has_header("Content-Length"))
        return false;
    const std::string declared = req.get_header_value("Content-Length");
    char *end = nullptr;
    const unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
    // strtoull stops at the first non-digit. "12abc" leaves end at 'a', and an empty header parses
    // nothing, so both count as oversize rather than as a small length.
    return declared.empty() || *end != '\0' || length > cap;
}

void BodyReader::closeAfter(httplib::Response &res)
{
    res.set_header("Connection", "close");
}

httplib::Server::HandlerWithContentReader BodyReader::wrap(httplib::Server::Handler handler)
{
    return [handler](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        httplib::Request withBody = req;
        // The request is copied because req is const and the handler expects the body in req.body.
        switch (read(req, reader, maxBody, withBody.body)) {
        case Outcome::Complete:
            // Returns without setting Connection: close, so a fully read request keeps its
            // connection open.
            handler(withBody, res);
            return;
        case Outcome::TooLarge:
            res.status = 413;
            res.set_content(R"({"error":"body too large"})", "application/json");
            break;
        case Outcome::CutShort:
            res.status = 400;
            break;
        }
        closeAfter(res);
    };
}
