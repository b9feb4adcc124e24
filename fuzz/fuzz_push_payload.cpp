// Any bytes as a remote notification: read as the user information itself (a JSON object)
// and as the text form of "extra_key", then the message part converted into a message record,
// as the push entry does.
#include "core/store/MessageDto.h"
#include "core/util/NSDictionary_LK_NSDictionary2Object.h"
#include "shell/app/PushPayload.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

namespace {
void receive(const QVariantMap &userInfo)
{
    const PushPayload payload = PushPayload::fromUserInfo(userInfo);
    if (payload.msg)
        NSDictionary_LK_NSDictionary2Object::objectByClass<MessageDto>(*payload.msg);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(input);
    if (document.isObject())
        receive(document.object().toVariantMap());
    receive({{QStringLiteral("extra_key"), QString::fromUtf8(input)}});
    return 0;
}
