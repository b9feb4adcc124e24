#pragma once
// POST /verazarErerEdidiz/upload: a profile picture in a multipart body, checked against the
// MD5 the client computed, stored under that MD5 in the data folder.

#include "ApiCall.h"

#include <string>

class Accounts;
class Database;

class PictureUpload {
public:
    PictureUpload(Database &db, Accounts &accounts, std::string pictureDir);

    // call carries the text parts; file is the bytes of the part named "file" (absent when not sent).
    nlohmann::json handle(const ApiCall &call, const std::string *file);
    std::string picturePath(const std::string &md5) const;

private:
    Database &m_db;
    Accounts &m_accounts;
    std::string m_pictureDir;
};
