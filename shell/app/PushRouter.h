#pragma once

#include "platform/push/PushService.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>

class MessageDto;
struct OrderListResponseModel;
struct OrderModel;
struct PushPayload;

// Reads the application's own part of a remote notification. A message (type 3) is stored
// unread and, when the application is in the background, handed on to be announced; one the
// store refuses is handed on in every state, so that it is not lost to the user; an order
// (type 4) is fetched by its number and handed on, or a notice says why it cannot be shown.
// Other types do nothing.
class PushRouter : public QObject
{
    Q_OBJECT
public:
    using ShowMessage = std::function<void(std::unique_ptr<MessageDto> message)>;
    using ShowOrder = std::function<void(const OrderModel &order)>;

    PushRouter(ShowMessage showMessage, ShowOrder showOrder, QObject *parent = nullptr);

    void route(const QVariantMap &userInfo, ApplicationState state);

private:
    void receiveMessage(const PushPayload &payload, ApplicationState state);
    void receiveOrder(const PushPayload &payload);
    void showOrderReply(const OrderListResponseModel &reply);

    ShowMessage m_showMessage;
    ShowOrder m_showOrder;
};
