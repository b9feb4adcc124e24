#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/EnricUserInfoResponseModel.h"
#include "core/wire/FeedbackUserInfoResponseModel.h"
#include "core/wire/SalaryUserInfoResponseModel.h"

// The user's profile, feedback and salary statements.
class UserInfoDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // The labels its calls leave in TAG, for observers to tell the replies apart.
    struct Tag
    {
        static inline const RequestTag enrich = makeTag(QStringLiteral("enrich"));
        static inline const RequestTag feedback = makeTag(QStringLiteral("feedback"));
        static inline const RequestTag salaryGet = makeTag(QStringLiteral("salaryGet"));
    };

    // Only nickName, email, city, birthday and sex are sent; the avatar has its own call.
    void enrichUserInfoWithName_nickName_mobilePhone_email_sex_city_birthday_avatarMd5_checkCode(
        const QString &name, const QString &nickName, const QString &mobilePhone, const QString &email,
        const QString &sex, const QString &city, const QString &birthday, const QString &avatarMd5,
        const QString &checkCode);
    void feedbackWithContent_moduleType_userType_os_orderId_orderType(const QString &content, const QString &moduleType,
                                                                      const QString &userType, const QString &os,
                                                                      const QString &orderId, const QString &orderType);
    void salaryGetWithKey(const QString &key);

    EnricUserInfoResponseModel enricUserInfoResponseModel;
    FeedbackUserInfoResponseModel feedbackUserInfoResponseModel;
    SalaryUserInfoResponseModel salaryUserInfoResponseModel;
    TTError lastError;
};
