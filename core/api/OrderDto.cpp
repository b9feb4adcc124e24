/*
 * Builds order requests from the common fields plus each call's own fields, sets the call's tag
 * and posts them. loadOrder and loadOrderList both use the my-orders path and write the same
 * orderListResponseModel. Whichever reply arrives last therefore overwrites the other, and only
 * the tag shows which load was started most recently.
 */
#include "core/api/OrderDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

using DtoRequest::orEmpty;

void OrderDto::loadOrder(const QString &orderIds)
{
    setTAG(Tag::loadOrder);
    FormFields fields = AppUtil::getCommonParam();
    // A null orderIds is sent as an empty field, not left out.
    fields.insert(QStringLiteral("orderIds"), orEmpty(orderIds));
    DtoRequest::post(this, ApiConstants::Path::callcarMyOrders, fields, &orderListResponseModel, &lastError);
}

void OrderDto::loadOrderList(uint pageNum)
{
    setTAG(Tag::loadOrderList);
    FormFields fields = AppUtil::getCommonParam();
    // The list is always requested with userType 2, whereas the update and appraise calls take
    // userType from the caller.
    fields.insert(QStringLiteral("userType"), QStringLiteral("2"));
    // Pages count from zero. With a pageSize of 20, page 0 asks for offset 0 and page 2 for offset
    // 40, each with max 20.
    fields.insert(QStringLiteral("offset"), QString::number(pageNum * ApiConstants::pageSize));
    fields.insert(QStringLiteral("max"), QString::number(ApiConstants::pageSize));
    DtoRequest::post(this, ApiConstants::Path::callcarMyOrders, fields, &orderListResponseModel, &lastError);
}

void OrderDto::updateStatusWithUserType_orderId_orderStatus(const QString &userType, const QString &orderId,
                                                            const QString &orderStatus)
{
    setTAG(Tag::updateStatus);
    FormFields fields = AppUtil::getCommonParam();
    // Every field is sent even when its argument is null, as an empty value.
    fields.insert(QStringLiteral("userType"), orEmpty(userType));
    fields.insert(QStringLiteral("orderId"), orEmpty(orderId));
    fields.insert(QStringLiteral("orderStatus"), orEmpty(orderStatus));
    DtoRequest::post(this, ApiConstants::Path::callcarUpdateStatus, fields, &orderUpdateStatusResponseModel,
                     &lastError);
}

void OrderDto::appraiseWithUserType_orderId_score(const QString &userType, const QString &orderId, const QString &score)
{
    setTAG(Tag::appraise);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("userType"), orEmpty(userType));
    fields.insert(QStringLiteral("orderId"), orEmpty(orderId));
    fields.insert(QStringLiteral("score"), orEmpty(score));
    DtoRequest::post(this, ApiConstants::Path::callcarAppraise, fields, &orderAppraiseResponseModel, &lastError);
}
