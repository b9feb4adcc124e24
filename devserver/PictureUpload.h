#pragma once
// POST /verazarErerEdidiz/upload: a profile picture in a multipart body, checked against the
// MD5 the client computed, stored under that MD5 in the data folder.

#include "ApiCall.h"
#include "IncomingFile.h"

#include <string>

class Accounts;
class Database;

class PictureUpload
{
public:
    PictureUpload(Database &db, Accounts &accounts, std::string pictureDir);

    // Uploads are at most this large, all parts together.
    static constexpr size_t maxUpload = 10 << 20;

    // call carries the text parts; file holds the part named "file" (not started when not sent).
    nlohmann::json handle(const ApiCall &call, IncomingFile &file);
    std::string picturePath(const std::string &md5) const;

private:
    Database &m_db;
    Accounts &m_accounts;
    std::string m_pictureDir;
};
