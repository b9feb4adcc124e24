#pragma once

#include <QMetaType>
#include <QString>

// The arguments of a feedback or complaint, filled in code by the feedback screen.
struct FeedbackUserInfoRequestModel
{
    Q_GADGET
    Q_PROPERTY(QString content MEMBER content REQUIRED)
    Q_PROPERTY(QString moduleType MEMBER moduleType REQUIRED)
    Q_PROPERTY(QString userType MEMBER userType REQUIRED)
    Q_PROPERTY(QString os MEMBER os REQUIRED)
    Q_PROPERTY(QString orderId MEMBER orderId REQUIRED)
    Q_PROPERTY(QString orderType MEMBER orderType REQUIRED)
public:
    QString content;
    QString moduleType;
    QString userType;
    QString os;
    QString orderId;
    QString orderType;
};
Q_DECLARE_METATYPE(FeedbackUserInfoRequestModel)
