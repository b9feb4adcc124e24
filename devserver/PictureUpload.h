#pragma once
// POST /verazarErerEdidiz/upload: a profile picture in a multipart body (read by UploadReader),
// checked against the MD5 the client computed and found to be a picture (PictureCheck), stored
// under that MD5 in the data folder.

#include "ApiCall.h"
#include "IncomingFile.h"
#include "PictureCheck.h"

#include <string>

class Accounts;
class Database;

class PictureUpload
{
public:
    // Removes what uploads cut off by a crash left in pictureDir.
    PictureUpload(Database &db, Accounts &accounts, std::string pictureDir);

    // call carries the text parts; file holds the part named "file" (not started when not sent),
    // picture what PictureCheck found it to be.
    nlohmann::json handle(const ApiCall &call, IncomingFile &file, PictureCheck::Verdict picture);
    std::string picturePath(const std::string &md5) const;

private:
    Database &m_db;
    Accounts &m_accounts;
    std::string m_pictureDir;
};
