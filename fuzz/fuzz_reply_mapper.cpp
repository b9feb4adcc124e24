// Any bytes as a server reply: parsed as JSON and mapped into every reply record, then written
// back out, as the transport does with what the server sends.
#include "core/net/TTClassUtil.h"
#include "core/wire/BindOrderResponseModel.h"
#include "core/wire/CallcarCreateResponseModel.h"
#include "core/wire/CallcarMyDriversResponseModel.h"
#include "core/wire/CarpoolAddResponseModel.h"
#include "core/wire/CarpoolDeletetResponseModel.h"
#include "core/wire/CarpoolItemResponseModel.h"
#include "core/wire/CarpoolJoinResponseModel.h"
#include "core/wire/CarpoolListResponseModel.h"
#include "core/wire/ChangeBindResponseModel.h"
#include "core/wire/EnricUserInfoResponseModel.h"
#include "core/wire/EventListResponseModel.h"
#include "core/wire/FeedbackUserInfoResponseModel.h"
#include "core/wire/ForgotPasswordResponseModel.h"
#include "core/wire/GetVerifyResponseModel.h"
#include "core/wire/LoginResponseModel.h"
#include "core/wire/OrderAppraiseResponseModel.h"
#include "core/wire/OrderListResponseModel.h"
#include "core/wire/OrderUpdateStatusResponseModel.h"
#include "core/wire/SalaryPwdGetResponseModel.h"
#include "core/wire/SalaryUserInfoResponseModel.h"
#include "core/wire/UpgradeResponseModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

namespace {

// A fold over the comma operator. For each record type in the pack, left to right, the reply is
// built into that record through TTClassUtil and at once written back out with
// JSONModel::toDictionary. Both results are dropped, because only the conversions themselves are
// exercised.
template <typename... Records>
void mapIntoEach(const QJsonValue &reply)
{
    (JSONModel::toDictionary(
         TTClassUtil::createObjectFromClass_withInitSelector_withArgument_withArgument<Records>(reply)),
     ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parse errors are collected so that malformed bytes end the run early, rather than feeding an
    // empty document to every record.
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    // The document is passed on as an object when it is one and as an array otherwise, so the
    // records meet top-level lists as well as objects. For example, "[1,2]" reaches each record as
    // a two-element array.
    const QJsonValue reply = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    // Only the record types listed here ever receive fuzz input, so a reply record left out of
    // this pack is never exercised.
    mapIntoEach<BindOrderResponseModel, CallcarCreateResponseModel, CallcarMyDriversResponseModel,
                CarpoolAddResponseModel, CarpoolDeletetResponseModel, CarpoolItemResponseModel,
                CarpoolJoinResponseModel, CarpoolListResponseModel, ChangeBindResponseModel, EnricUserInfoResponseModel,
                EventListResponseModel, FeedbackUserInfoResponseModel, ForgotPasswordResponseModel,
                GetVerifyResponseModel, LoginResponseModel, OrderAppraiseResponseModel, OrderListResponseModel,
                OrderUpdateStatusResponseModel, SalaryPwdGetResponseModel, SalaryUserInfoResponseModel,
                UpgradeResponseModel>(reply);
    return 0;
}
