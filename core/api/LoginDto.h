#pragma once

#include "core/api/ApiConstants.h"
#include "core/net/TTUrlRequestModel.h"
#include "core/wire/BindOrderResponseModel.h"
#include "core/wire/ChangeBindResponseModel.h"
#include "core/wire/ForgotPasswordResponseModel.h"
#include "core/wire/GetVerifyResponseModel.h"
#include "core/wire/LoginResponseModel.h"
#include "core/wire/SalaryPwdGetResponseModel.h"

// Sign-in, check codes, password reset and binding, the salary second password, the bind order.
// Passwords travel only in their per-request hashed form. A null QString argument means "not
// given": optional fields are then left out, the others sent empty.
class LoginDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // The labels its calls leave in TAG, for observers to tell the replies apart.
    struct Tag
    {
        static inline const RequestTag forgotPassword = makeTag(ApiConstants::Path::userForgotPassword);
        static inline const RequestTag getVerify = makeTag(ApiConstants::Path::commCheckcodeGet);
        static inline const RequestTag login = makeTag(ApiConstants::Path::userLogin);
        static inline const RequestTag changeBind = makeTag(QStringLiteral("changeBind"));
        static inline const RequestTag salaryPwdGet = makeTag(QStringLiteral("salaryPwdGet"));
        static inline const RequestTag bindOrderGet = makeTag(QStringLiteral("bindOrderGet"));
    };

    void forgotPassworWithMobilePhone_loginName_checkcode_newPassword_clientType(const QString &mobilePhone,
                                                                                 const QString &loginName,
                                                                                 const QString &checkcode,
                                                                                 const QString &newPassword,
                                                                                 const QString &clientType);
    void getVerifyWithType_mobilePhone(const QString &type, const QString &mobilePhone);
    void loginWithLoginName_password_checkcode(const QString &loginName, const QString &password,
                                               const QString &checkcode);
    void changeBindWithNeedCode_checkcode_oldPassword_newPassword_newBindPhone_newBindEmail_clientType(
        const QString &needCode, const QString &checkcode, const QString &oldPassword, const QString &newPassword,
        const QString &newBindPhone, const QString &newBindEmail, const QString &clientType);
    void salaryPwdGetWithCheckcode(const QString &checkcode);
    void bindOrderGetWithStaffNo(const QString &staffNo);

    ForgotPasswordResponseModel forgotPasswordResponseModel;
    GetVerifyResponseModel getVerifyResponseModel;
    LoginResponseModel loginResponseModel;
    ChangeBindResponseModel changeBindResponseModel;
    SalaryPwdGetResponseModel salaryPwdGetResponseModel;
    BindOrderResponseModel bindOrderResponseModel;
    TTError lastError;
};
