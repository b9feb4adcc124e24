#include "shell/app/PushRouter.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"
#include "core/session/UserInfoCache.h"
#include "core/store/MessageDto.h"
#include "core/ui/AlertViewHelp.h"
#include "core/util/NSDictionary_LK_NSDictionary2Object.h"
#include "core/wire/OrderListResponseModel.h"
#include "core/wire/ReplyCode.h"
#include "shell/app/PushPayload.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

PushRouter::PushRouter(ShowMessage showMessage, ShowOrder showOrder, QObject *parent)
    : QObject(parent), m_showMessage(std::move(showMessage)), m_showOrder(std::move(showOrder))
{}

void PushRouter::route(const QVariantMap &userInfo, ApplicationState state)
{
    const PushPayload payload = PushPayload::fromUserInfo(userInfo);
    switch (payload.type) {
    case PushPayload::Message:
        receiveMessage(payload, state);
        break;
    case PushPayload::Order:
        receiveOrder(payload);
        break;
    default:
        break;
    }
}

void PushRouter::receiveMessage(const PushPayload &payload, ApplicationState state)
{
    // Nothing to keep means nothing to show: an empty message screen would only confuse.
    if (!payload.msg)
        return;
    QVariantMap fields = *payload.msg;
    fields.insert(QStringLiteral("time"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    fields.insert(QStringLiteral("read"), QStringLiteral("0"));
    // The row id is the database's to give, and a message belongs to whoever is signed in here.
    fields.remove(QStringLiteral("id"));
    fields.remove(QStringLiteral("staffNo"));
    if (const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
        user && !user->staffNo.isEmpty())
        fields.insert(QStringLiteral("staffNo"), user->staffNo);

    std::unique_ptr<MessageDto> message = NSDictionary_LK_NSDictionary2Object::objectByClass<MessageDto>(fields);
    if (!message) {
        qWarning("push message has no usable fields");
        return;
    }
    const bool stored = message->insert();
    if (!stored)
        qWarning().noquote() << QLatin1String("push message could not be stored (") + message->lastError()->message
                                    + QLatin1String("); it is announced all the same");
    // One the store refused is in no list to wait in: it is announced whatever the state.
    if ((state == ApplicationState::Background || !stored) && m_showMessage)
        m_showMessage(std::move(message));
}

void PushRouter::receiveOrder(const PushPayload &payload)
{
    FormFields fields = AppUtil::getCommonParam();
    // Without an order number the server is asked for no order at all, and answers with none.
    if (payload.msg && payload.msg->contains(QStringLiteral("oid")))
        fields.insert(QStringLiteral("orderIds"), payload.msg->value(QStringLiteral("oid")).toString());
    // One request object per pushed order, so each reply is read on its own.
    auto *request = new TTUrlRequestModel(this);
    QPointer<PushRouter> self(this);
    DtoRequest::send<OrderListResponseModel>(
        request, ApiConstants::Path::callcarMyOrders, fields,
        [self, request](const OrderListResponseModel &reply) {
            request->deleteLater();
            if (self)
                self->showOrderReply(reply);
        },
        [request](const TTError &) {
            request->deleteLater();
            AlertViewHelp::showAlertWith(QStringLiteral("网络请求失败"));
        });
}

void PushRouter::showOrderReply(const OrderListResponseModel &reply)
{
    if (reply.code != ReplyCode::success)
        AlertViewHelp::showAlertWith(reply.desc);
    else if (reply.retData.orders.isEmpty())
        AlertViewHelp::showAlertWith(QStringLiteral("订单号有错"));
    else if (m_showOrder)
        m_showOrder(reply.retData.orders.first());
}
