/*
 * Builds profile, feedback and salary requests from the common fields plus each call's own fields,
 * sets the call's tag and posts them. Each reply record lands in its matching property and a
 * transport error in lastError.
 */
#include "core/api/UserInfoDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

using DtoRequest::orEmpty;

// Whatever is passed in the unnamed parameters has no effect on the request.
void UserInfoDto::enrichUserInfoWithName_nickName_mobilePhone_email_sex_city_birthday_avatarMd5_checkCode(
    const QString &, const QString &nickName, const QString &, const QString &email, const QString &sex,
    const QString &city, const QString &birthday, const QString &, const QString &)
{
    setTAG(Tag::enrich);
    FormFields fields = AppUtil::getCommonParam();
    // Each of the five sent fields is always present, and a null argument goes out as an empty
    // string.
    fields.insert(QStringLiteral("nickName"), orEmpty(nickName));
    fields.insert(QStringLiteral("email"), orEmpty(email));
    fields.insert(QStringLiteral("city"), orEmpty(city));
    fields.insert(QStringLiteral("birthday"), orEmpty(birthday));
    fields.insert(QStringLiteral("sex"), orEmpty(sex));
    DtoRequest::post(this, ApiConstants::Path::userEnrichInfo, fields, &enricUserInfoResponseModel, &lastError);
}

void UserInfoDto::feedbackWithContent_moduleType_userType_os_orderId_orderType(
    const QString &content, const QString &moduleType, const QString &userType, const QString &os,
    const QString &orderId, const QString &orderType)
{
    setTAG(Tag::feedback);
    FormFields fields = AppUtil::getCommonParam();
    // All six feedback fields are sent on every call, with empty values standing in for null
    // arguments, so the server always sees the full set.
    fields.insert(QStringLiteral("content"), orEmpty(content));
    fields.insert(QStringLiteral("moduleType"), orEmpty(moduleType));
    fields.insert(QStringLiteral("userType"), orEmpty(userType));
    fields.insert(QStringLiteral("os"), orEmpty(os));
    fields.insert(QStringLiteral("orderId"), orEmpty(orderId));
    fields.insert(QStringLiteral("orderType"), orEmpty(orderType));
    DtoRequest::post(this, ApiConstants::Path::feedbackAdd, fields, &feedbackUserInfoResponseModel, &lastError);
}

void UserInfoDto::salaryGetWithKey(const QString &key)
{
    setTAG(Tag::salaryGet);
    FormFields fields = AppUtil::getCommonParam();
    // A null key is sent as an empty field rather than omitted, so the request always carries a
    // key entry.
    fields.insert(QStringLiteral("key"), orEmpty(key));
    DtoRequest::post(this, ApiConstants::Path::salaryGet, fields, &salaryUserInfoResponseModel, &lastError);
}
