#pragma once

#include <QByteArray>

// What the loopback stand-in answers in the benches.
namespace StandInReplies {

// The version check's reply when the installed version is current: no prompt, on to the entry.
inline QByteArray upToDate()
{
    return R"({"code":"0000","desc":"成功","commParam":{"apiName":"mc.comm.upgrade"},
"retData":{"upgrade":{"pdtKey":"VAV_IVARI_DUR","pdtName":"staffride","minVersion":"100","newVersion":"100",
"pdtVersion":"1.0.5","downLink":"","updateDesc":"","remark":""}}})";
}

} // namespace StandInReplies
