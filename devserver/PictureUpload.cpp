/*
 * Checks an upload in a fixed order (sign, file present, MD5, picture verdict) and only then moves
 * the temporary file to its MD5 name and records it. Each failed check returns its own refusal in
 * the API envelope.
 */
#include "PictureUpload.h"

#include "Accounts.h"
#include "ApiRouter.h"
#include "Clock.h"
#include "ResultCodes.h"
#include "Sql.h"

#include <filesystem>

PictureUpload::PictureUpload(Database &db, Accounts &accounts, std::string pictureDir)
    : m_db(db), m_accounts(accounts), m_pictureDir(std::move(pictureDir))
{
    // Leftovers are cleared before any upload is taken.
    IncomingFile::removeLeftovers(m_pictureDir);
}

std::string PictureUpload::picturePath(const std::string &md5) const
{
    // Every picture gets a .jpg name, whether it is a PNG or a JPEG.
    return (std::filesystem::path(m_pictureDir) / (md5 + ".jpg")).string();
}

nlohmann::json PictureUpload::handle(const ApiCall &call, IncomingFile &file, PictureCheck::Verdict picture)
{
    const std::int64_t user = m_accounts.userForSign(call.value("sign"));
    if (!user)
        return ApiRouter::envelope(call, ApiResult::refuse(ResultCodes::SignLost, ApiRouter::signLostText()));
    if (!file.isStarted() || file.size() == 0)
        return ApiRouter::envelope(call, ApiResult::refuse(ResultCodes::MissingField, "缺少参数: file"));
    // Called once, after the last write, as IncomingFile requires.
    const std::string md5 = file.md5Hex();
    if (call.value("md5") != md5)
        return ApiRouter::envelope(call, ApiResult::refuse(ResultCodes::UploadMismatch, "文件校验失败，请重新上传"));
    if (picture == PictureCheck::Verdict::NotPicture)
        return ApiRouter::envelope(call, ApiResult::refuse(ResultCodes::BadValue, "只能上传PNG或JPEG图片"));
    if (picture == PictureCheck::Verdict::TooLarge)
        return ApiRouter::envelope(call, ApiResult::refuse(ResultCodes::BadValue, "图片不能大于8192×8192像素"));
    // A failed move deletes the temporary file.
    if (!file.keepAs(picturePath(md5)))
        return ApiRouter::envelope(call, ApiResult::refuse(ResultCodes::ServerError, "图片保存失败"));
    // The same picture uploaded again replaces the row, crediting the latest user.
    m_db.exec("INSERT OR REPLACE INTO pictures (md5, user_id, created) VALUES (?, ?, ?)", {md5, user, Clock::stamp()});
    return ApiRouter::envelope(call, ApiResult::ok({{"md5", md5}}, "上传成功"));
}
