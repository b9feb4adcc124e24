/*
 * Builds a one-button AlertView with the fixed title and button, shows it at once and returns it
 * to the caller.
 */
#include "core/ui/AlertViewHelp.h"

#include "platform/ui/AlertView.h"

AlertView *AlertViewHelp::showAlertWith(const QString &message)
{
    return showAlertWith_delegate(message, nullptr);
}

AlertView *AlertViewHelp::showAlertWith_delegate(const QString &message, QObject *delegate)
{
    auto *alert = new AlertView(QStringLiteral("提示"), message, delegate, QStringLiteral("确定"));
    alert->show();
    return alert;
}
