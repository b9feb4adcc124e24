/*
 * Parses a notification's user info into a type and a message. Both "extra_key" and "msg" may be a
 * nested map or a text holding a JSON object.
 */
#include "shell/app/PushPayload.h"

#include "core/util/NumericText.h"

#include <QJsonDocument>
#include <QJsonObject>

PushPayload PushPayload::fromUserInfo(const QVariantMap &userInfo)
{
    PushPayload payload;
    const std::optional<QVariantMap> extra = dictionary(userInfo.value(QStringLiteral("extra_key")));
    // A missing or unreadable "extra_key" leaves type 0, which PushRouter ignores.
    if (!extra)
        return payload;
    payload.type = NumericText::intValue(extra->value(QStringLiteral("type")));
    payload.msg = dictionary(extra->value(QStringLiteral("msg")));
    return payload;
}

std::optional<QVariantMap> PushPayload::dictionary(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.typeId() == QMetaType::QString) {
        // Invalid JSON or a JSON array gives a document that is not an object, so nothing is
        // returned.
        const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
        if (document.isObject())
            return document.object().toVariantMap();
    }
    return std::nullopt;
}
