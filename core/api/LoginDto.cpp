/*
 * Builds each sign-in and account request from a fresh set of common fields plus the call's own
 * fields. Each call then sets its tag and posts the set, so the reply record lands in the matching
 * property and a transport error in lastError. Password fields are inserted only after the common
 * fields are in place, because the hash takes the transmissionId of this very set. Hashing against
 * another set would pair the password with an id that never goes out with it.
 */
#include "core/api/LoginDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"
#include "core/util/NSString_md5.h"

using DtoRequest::orEmpty;

namespace {

// The password hashed with the transmission id of the very request that carries it.
QString hashed(const FormFields &fields, const QString &password)
{
    // A set without transmissionId makes value() return a null QString, so the hash is then made
    // with no id. A null password is hashed as an empty one.
    return NSString_md5::shiftPwd(orEmpty(password), fields.value(QStringLiteral("transmissionId")));
}

} // namespace

void LoginDto::forgotPassworWithMobilePhone_loginName_checkcode_newPassword_clientType(const QString &mobilePhone,
                                                                                       const QString &loginName,
                                                                                       const QString &checkcode,
                                                                                       const QString &newPassword,
                                                                                       const QString &clientType)
{
    // The tag is set before the post starts, so observers of this request see this call's label.
    // The next call on the same object replaces it.
    setTAG(Tag::forgotPassword);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("mobilePhone"), orEmpty(mobilePhone));
    fields.insert(QStringLiteral("loginName"), orEmpty(loginName));
    fields.insert(QStringLiteral("checkcode"), orEmpty(checkcode));
    // Placed after the common fields so hashed() reads the transmissionId that travels in this
    // same request.
    fields.insert(QStringLiteral("newPassword"), hashed(fields, newPassword));
    fields.insert(QStringLiteral("clientType"), orEmpty(clientType));
    DtoRequest::post(this, ApiConstants::Path::userForgotPassword, fields, &forgotPasswordResponseModel, &lastError);
}

void LoginDto::getVerifyWithType_mobilePhone(const QString &type, const QString &mobilePhone)
{
    setTAG(Tag::getVerify);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("type"), orEmpty(type));
    fields.insert(QStringLiteral("mobilePhone"), orEmpty(mobilePhone));
    DtoRequest::post(this, ApiConstants::Path::commCheckcodeGet, fields, &getVerifyResponseModel, &lastError);
}

void LoginDto::loginWithLoginName_password_checkcode(const QString &loginName, const QString &password,
                                                     const QString &checkcode)
{
    setTAG(Tag::login);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("loginName"), orEmpty(loginName));
    fields.insert(QStringLiteral("password"), hashed(fields, password));
    // checkcode is optional here. A null one leaves the field out entirely, while an empty but
    // non-null one is sent with an empty value.
    if (!checkcode.isNull())
        fields.insert(QStringLiteral("checkcode"), checkcode);
    DtoRequest::post(this, ApiConstants::Path::userLogin, fields, &loginResponseModel, &lastError);
}

void LoginDto::changeBindWithNeedCode_checkcode_oldPassword_newPassword_newBindPhone_newBindEmail_clientType(
    const QString &needCode, const QString &checkcode, const QString &oldPassword, const QString &newPassword,
    const QString &newBindPhone, const QString &newBindEmail, const QString &clientType)
{
    setTAG(Tag::changeBind);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("needCode"), orEmpty(needCode));
    fields.insert(QStringLiteral("checkcode"), orEmpty(checkcode));
    fields.insert(QStringLiteral("newBindPhone"), orEmpty(newBindPhone));
    fields.insert(QStringLiteral("newBindEmail"), orEmpty(newBindEmail));
    // The old and new passwords are both hashed with the one transmissionId of this set, and both
    // go out in the same request.
    fields.insert(QStringLiteral("oldPassword"), hashed(fields, oldPassword));
    fields.insert(QStringLiteral("newPassword"), hashed(fields, newPassword));
    fields.insert(QStringLiteral("clientType"), orEmpty(clientType));
    DtoRequest::post(this, ApiConstants::Path::userChangeBind, fields, &changeBindResponseModel, &lastError);
}

void LoginDto::salaryPwdGetWithCheckcode(const QString &checkcode)
{
    setTAG(Tag::salaryPwdGet);
    FormFields fields = AppUtil::getCommonParam();
    // As in login, a null checkcode means the request carries the common fields alone.
    if (!checkcode.isNull())
        fields.insert(QStringLiteral("checkcode"), checkcode);
    DtoRequest::post(this, ApiConstants::Path::salaryGetPwd, fields, &salaryPwdGetResponseModel, &lastError);
}

void LoginDto::bindOrderGetWithStaffNo(const QString &staffNo)
{
    setTAG(Tag::bindOrderGet);
    FormFields fields = AppUtil::getCommonParam();
    // A null staffNo leaves the field out, so the server receives only the common fields.
    if (!staffNo.isNull())
        fields.insert(QStringLiteral("staffNo"), staffNo);
    DtoRequest::post(this, ApiConstants::Path::activityBindOrder, fields, &bindOrderResponseModel, &lastError);
}
