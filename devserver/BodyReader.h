#pragma once
// The HTTP library caps form bodies at 8 KB when it reads them itself; a long feedback text is
// more than that. Routes wrapped here read their body through the content reader instead, up
// to a cap of our own.

#include <httplib.h>

class BodyReader {
public:
    static constexpr size_t maxBody = 1 << 20;

    static httplib::Server::HandlerWithContentReader wrap(httplib::Server::Handler handler);
};
