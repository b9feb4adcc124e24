/*
 * Registers the meta-types of the wire records, so that code holding only a class name can find
 * the record type and its properties. registerAll makes every record, every reply payload and the
 * lists of records known exactly once. typeNamed runs registerAll first, so a lookup never depends
 * on whether anything else has registered yet. It then accepts only gadget types, so a name that
 * resolves to a plain type reads as "no record". A record class left out of this list can still be
 * found if registerRecord from the header has registered it earlier.
 */
#include "core/wire/WireRecordRegistry.h"

#include "core/wire/BindOrderResponseModel.h"
#include "core/wire/CallcarCreateResponseModel.h"
#include "core/wire/CallcarMyDriversResponseModel.h"
#include "core/wire/CarpoolAddResponseModel.h"
#include "core/wire/CarpoolDeletetResponseModel.h"
#include "core/wire/CarpoolItemResponseModel.h"
#include "core/wire/CarpoolJoinResponseModel.h"
#include "core/wire/CarpoolListResponseModel.h"
#include "core/wire/CarpoolModel.h"
#include "core/wire/ChangeBindRequestModel.h"
#include "core/wire/ChangeBindResponseModel.h"
#include "core/wire/CommParamModel.h"
#include "core/wire/EnricUserInfoResponseModel.h"
#include "core/wire/EventListResponseModel.h"
#include "core/wire/EventModel.h"
#include "core/wire/FeedbackUserInfoRequestModel.h"
#include "core/wire/FeedbackUserInfoResponseModel.h"
#include "core/wire/ForgotPasswordResponseModel.h"
#include "core/wire/GetVerifyResponseModel.h"
#include "core/wire/LoginResponseModel.h"
#include "core/wire/McCarInfoModel.h"
#include "core/wire/McDriverModel.h"
#include "core/wire/McUserModel.h"
#include "core/wire/OrderAppraiseResponseModel.h"
#include "core/wire/OrderListResponseModel.h"
#include "core/wire/OrderModel.h"
#include "core/wire/OrderUpdateStatusResponseModel.h"
#include "core/wire/SalaryPwdGetResponseModel.h"
#include "core/wire/SalaryUserInfoResponseModel.h"
#include "core/wire/UpgradeModel.h"
#include "core/wire/UpgradeResponseModel.h"

#include <mutex>

namespace WireRecordRegistry {

void registerAll()
{
    // call_once makes the registration run a single time even when several threads call
    // registerAll at once; later calls return at once and cost only the flag check.
    static std::once_flag once;
    std::call_once(once, [] {
        // Each reply is listed with its RetData payload type, so that the nested property types
        // are known by name when the outer record is filled.
        qRegisterMetaType<BindOrderRetDataModel>();
        qRegisterMetaType<BindOrderResponseModel>();
        qRegisterMetaType<CallcarCreateRetDataModel>();
        qRegisterMetaType<CallcarCreateResponseModel>();
        qRegisterMetaType<CallCarMyDriverRetDataModel>();
        qRegisterMetaType<CallcarMyDriversResponseModel>();
        qRegisterMetaType<CarpoolAddRetDataModel>();
        qRegisterMetaType<CarpoolAddResponseModel>();
        qRegisterMetaType<CarpoolDeletetRetDataModel>();
        qRegisterMetaType<CarpoolDeletetResponseModel>();
        qRegisterMetaType<CarpoolItemRetDataModel>();
        qRegisterMetaType<CarpoolItemResponseModel>();
        qRegisterMetaType<CarpoolJoinRetDataModel>();
        qRegisterMetaType<CarpoolJoinResponseModel>();
        qRegisterMetaType<CarpoolListRetDataModel>();
        qRegisterMetaType<CarpoolListResponseModel>();
        qRegisterMetaType<CarpoolModel>();
        qRegisterMetaType<ChangeBindRequestModel>();
        qRegisterMetaType<ChangeBindRetDataModel>();
        qRegisterMetaType<ChangeBindResponseModel>();
        qRegisterMetaType<CommParamModel>();
        qRegisterMetaType<EnricUserInfoRetDataModel>();
        qRegisterMetaType<EnricUserInfoResponseModel>();
        qRegisterMetaType<EventListRetDataModel>();
        qRegisterMetaType<EventListResponseModel>();
        qRegisterMetaType<EventModel>();
        qRegisterMetaType<FeedbackUserInfoRequestModel>();
        qRegisterMetaType<FeedbackUserInfoRetDataModel>();
        qRegisterMetaType<FeedbackUserInfoResponseModel>();
        qRegisterMetaType<ForgotPasswordRetDataModel>();
        qRegisterMetaType<ForgotPasswordResponseModel>();
        qRegisterMetaType<GetVerifyResponseModel>();
        qRegisterMetaType<LoginRetDataModel>();
        qRegisterMetaType<LoginResponseModel>();
        qRegisterMetaType<McCarInfoModel>();
        qRegisterMetaType<McDriverModel>();
        qRegisterMetaType<McUserModel>();
        qRegisterMetaType<OrderAppraiseRetDataModel>();
        qRegisterMetaType<OrderAppraiseResponseModel>();
        qRegisterMetaType<OrderListRetDataModel>();
        qRegisterMetaType<OrderListResponseModel>();
        qRegisterMetaType<OrderModel>();
        qRegisterMetaType<OrderUpdateStatusRetDataModel>();
        qRegisterMetaType<OrderUpdateStatusResponseModel>();
        qRegisterMetaType<SalaryPwdGetRetDataModel>();
        qRegisterMetaType<SalaryPwdGetResponseModel>();
        qRegisterMetaType<SalaryUserInfoRetDataModel>();
        qRegisterMetaType<SalaryUserInfoResponseModel>();
        qRegisterMetaType<UpgradeModel>();
        qRegisterMetaType<UpgradeRetDataModel>();
        qRegisterMetaType<UpgradeResponseModel>();
        // List properties such as QList<OrderModel> need their own registration; registering the
        // element type alone does not make the list type known by name.
        qRegisterMetaType<QList<McUserModel>>();
        qRegisterMetaType<QList<CarpoolModel>>();
        qRegisterMetaType<QList<OrderModel>>();
        qRegisterMetaType<QList<McDriverModel>>();
        qRegisterMetaType<QList<EventModel>>();
    });
}

// The name is looked up exactly as given, as UTF-8, with no trimming or case folding.
QMetaType typeNamed(const QString &className)
{
    // Registering first means a name can be found even on the first lookup, before any record has
    // been used.
    registerAll();
    const QMetaType type = QMetaType::fromName(className.toUtf8());
    // A known but non-gadget type, such as "QString", yields an invalid QMetaType just as an
    // unknown name does, so callers need only check isValid().
    return type.flags().testFlag(QMetaType::IsGadget) ? type : QMetaType();
}

} // namespace WireRecordRegistry
