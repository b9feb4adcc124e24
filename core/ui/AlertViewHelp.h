#pragma once

#include <QString>

class QObject;
class AlertView;

// The one-button notice: titled "提示", the message, and "确定" (index 0).
namespace AlertViewHelp {
AlertView *showAlertWith(const QString &message);
// The same notice; `delegate` (an AlertViewDelegate) hears the press of "确定".
AlertView *showAlertWith_delegate(const QString &message, QObject *delegate);
} // namespace AlertViewHelp
