#pragma once
// Request bodies are read here, through the content reader, never by the HTTP library on its
// own: it would take any size (and caps forms at 8 KB, less than a long feedback text). A body
// declared larger than the cap is refused before a byte of it is read; one that grows past the
// cap while arriving, or whose framing runs on with no data in it, is dropped; one cut short
// (the client closed or reset) runs nothing.

#include <httplib.h>

#include <string>

class BodyReader
{
public:
    static constexpr size_t maxBody = 1 << 20;

    enum class Outcome { Complete, TooLarge, CutShort };

    // Reads the whole body into body, up to cap bytes.
    static Outcome read(const httplib::Request &req, const httplib::ContentReader &reader, size_t cap,
                        std::string &body);
    // True when the request announces a body longer than cap.
    static bool declaresMoreThan(const httplib::Request &req, size_t cap);
    // The connection of a request whose body was not read (or not all of it) carries nothing more.
    static void closeAfter(httplib::Response &res);

    // A route whose handler sees the body in req.body, read as above; a refusal answers
    // {"error": ...} with 413, or nothing with 400 for a cut body.
    static httplib::Server::HandlerWithContentReader wrap(httplib::Server::Handler handler);
};
