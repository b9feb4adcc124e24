#pragma once
// The server's state file: opens (or creates) the SQLite database in the data folder and
// makes its tables. Pictures live beside it in "pictures/".

#include "Sql.h"

#include <string>

class Store
{
public:
    explicit Store(const std::string &dataDir);

    Database &db() { return m_db; }
    // True while the database holds no user, so the demo data still has to be written.
    bool isNew() const { return m_isNew; }
    const std::string &pictureDir() const { return m_pictureDir; }

private:
    Database m_db;
    bool m_isNew = false;
    std::string m_pictureDir;
};
