#pragma once

#include <QString>

// The fixed table of the back-end API: the client type, the call paths and the check-code kinds.
// The server's addresses are settings (AppConfig).
namespace ApiConstants {

inline const QString clientType = QStringLiteral("VAV_IVARI_DUR");

namespace Path {
inline const QString userLogin = QStringLiteral("?apiName=mc.user.login");
inline const QString commUpgrade = QStringLiteral("?apiName=mc.comm.upgrade");
inline const QString commCheckcodeGet = QStringLiteral("?apiName=mc.comm.checkcode.get");
inline const QString userEnrichInfo = QStringLiteral("?apiName=mc.user.enrichInfo");
inline const QString userCredits = QStringLiteral("?apiName=mc.user.credits");
inline const QString userSetAvatar = QStringLiteral("?apiName=mc.user.setAvatar");
inline const QString userForgotPassword = QStringLiteral("?apiName=mc.user.forgotPassword");
inline const QString userChangeBind = QStringLiteral("?apiName=mc.user.changeBind");
inline const QString feedbackAdd = QStringLiteral("?apiName=mc.feedback.add");
inline const QString salaryGet = QStringLiteral("?apiName=mc.salary.get");
inline const QString salaryGetPwd = QStringLiteral("?apiName=mc.salary.getPwd");
inline const QString activityBindOrder = QStringLiteral("?apiName=mc.activity.bindOrder");
inline const QString carpoolList = QStringLiteral("?apiName=mc.carpool.list");
inline const QString carpoolItem = QStringLiteral("?apiName=mc.carpool.item");
inline const QString carpoolAdd = QStringLiteral("?apiName=mc.carpool.add");
inline const QString carpoolJoin = QStringLiteral("?apiName=mc.carpool.join");
inline const QString carpoolDelete = QStringLiteral("?apiName=mc.carpool.delete");
inline const QString carpoolKickout = QStringLiteral("?apiName=mc.carpool.kickout");
inline const QString callcarCreate = QStringLiteral("?apiName=mc.callcar.create");
inline const QString callcarUpdateStatus = QStringLiteral("?apiName=mc.callcar.updateStatus");
inline const QString callcarMyDrivers = QStringLiteral("?apiName=mc.callcar.myDrivers");
inline const QString activityList = QStringLiteral("?apiName=mc.activity.list");
inline const QString callcarMyOrders = QStringLiteral("?apiName=mc.callcar.myOrders");
inline const QString callcarAppraise = QStringLiteral("?apiName=mc.callcar.appraise");
} // namespace Path

// Sent as `type` of the check-code request.
namespace CheckcodeType {
inline const QString changeBind = QStringLiteral("CC_CHANGEBIND");
inline const QString forgetPassword = QStringLiteral("CC_FORGETPWD");
inline const QString salaryKey = QStringLiteral("CC_GETLV2KEY");
inline const QString changeDevice = QStringLiteral("CC_CHANGEDEVICE");
} // namespace CheckcodeType

// Rows per page of the paged lists (carpools, orders): sent as `max`, and the page number
// times it as `offset`.
inline constexpr uint pageSize = 10;

// The picture upload, at the root of the API server.
inline const QString uploadPath = QStringLiteral("/verazarErerEdidiz/upload");
inline const QString uploadApiName = QStringLiteral("fs.file.upload");

} // namespace ApiConstants
