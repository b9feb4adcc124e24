#pragma once

#include <QVariantMap>

#include <optional>

// The application's own part of a remote notification: "extra_key" holds the type (3 a
// message, 4 an order) and "msg"; each of the two may be a dictionary or a text holding a JSON
// object.
struct PushPayload
{
    enum Type : int { Message = 3, Order = 4 };

    // 0 when the payload carries no usable type.
    int type = 0;
    // Absent when "msg" is missing or is neither a dictionary nor a JSON object text.
    std::optional<QVariantMap> msg;

    static PushPayload fromUserInfo(const QVariantMap &userInfo);
    // A dictionary as it is, or the JSON object a text holds; nothing otherwise.
    static std::optional<QVariantMap> dictionary(const QVariant &value);
};
