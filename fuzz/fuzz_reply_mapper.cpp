// Any bytes as a server reply: parsed as JSON and mapped into every reply record, then written
// back out, as the transport does with what the server sends.
#include "core/wire/JSONModel.h"
#include "core/wire/WireRecordRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <cstdint>

namespace {
const char *const kReplyClasses[] = {
    "BindOrderResponseModel",      "CallcarCreateResponseModel",  "CallcarMyDriversResponseModel",
    "CarpoolAddResponseModel",     "CarpoolDeletetResponseModel", "CarpoolItemResponseModel",
    "CarpoolJoinResponseModel",    "CarpoolListResponseModel",    "ChangeBindResponseModel",
    "EnricUserInfoResponseModel",  "EventListResponseModel",      "FeedbackUserInfoResponseModel",
    "ForgotPasswordResponseModel", "GetVerifyResponseModel",      "LoginResponseModel",
    "OrderAppraiseResponseModel",  "OrderListResponseModel",      "OrderUpdateStatusResponseModel",
    "SalaryPwdGetResponseModel",   "SalaryUserInfoResponseModel", "UpgradeResponseModel",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WireRecordRegistry::registerAll();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    const QJsonValue reply = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    for (const char *name : kReplyClasses) {
        const QMetaType type = WireRecordRegistry::typeNamed(QString::fromLatin1(name));
        if (!type.isValid())
            __builtin_trap(); // the list above has gone stale
        QVariant record(type);
        JSONModel::initWithDictionary(type, record.data(), reply);
        JSONModel::toDictionary(type, record.constData());
    }
    return 0;
}
