#pragma once
// The server's own pages: user agreement, questions, version list, the download page with its
// QR code, and the activity pages and banners.

#include "Sql.h"

#include <optional>
#include <string>

class StaticPages
{
public:
    struct Page
    {
        std::string contentType;
        std::string body;
    };

    explicit StaticPages(Database &db);

    // The page at path, for a client that reached the server as origin ("http://host:port").
    std::optional<Page> find(const std::string &path, const std::string &origin) const;

private:
    std::optional<Page> activity(const std::string &name) const;

    Database &m_db;
};
