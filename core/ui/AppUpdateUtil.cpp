/*
 * Shows the two update prompts as AlertViews that report back to the single shared instance, and
 * acts on the button pressed. The buttons are told apart by their titles. kGo opens the stored
 * download address only if it passes isOpenableDownloadUrl, and kCancel reaches the delegate.
 */
#include "core/ui/AppUpdateUtil.h"

#include "core/ui/SystemUrls.h"

#include "platform/ui/UrlOpener.h"

#include <QCoreApplication>
#include <QUrl>

namespace {
const QString kGo = QStringLiteral("前往");
const QString kCancel = QStringLiteral("取消");
} // namespace

AppUpdateUtil *AppUpdateUtil::shareApi()
{
    static AppUpdateUtil *instance = [] {
        auto *util = new AppUpdateUtil;
        // Parented to the application object, so it is deleted with it.
        util->setParent(QCoreApplication::instance());
        return util;
    }();
    return instance;
}

void AppUpdateUtil::setAppUpdateDelegate(AppUpdateUtilDelegate *delegate)
{
    m_delegate = delegate;
    // A QObject delegate is tracked through a QPointer so that its destruction is seen; any other
    // delegate is called without that check.
    auto *object = dynamic_cast<QObject *>(delegate);
    m_delegateObject = object;
    m_delegateIsObject = object != nullptr;
}

AlertView *AppUpdateUtil::showUpdateAppMust(const QString &message)
{
    // "前往" is the way on, not a way out: no cancel button, so Esc leaves the prompt standing.
    auto *alert = new AlertView(QStringLiteral("版本更新"), message, this, QString(), {kGo});
    alert->setTag(kAlertTag);
    alert->show();
    return alert;
}

AlertView *AppUpdateUtil::showUpdateIfNeed(const QString &message)
{
    auto *alert = new AlertView(QStringLiteral("版本更新"), message, this, kCancel, {kGo});
    alert->setTag(kAlertTag);
    alert->show();
    return alert;
}

bool AppUpdateUtil::isOpenableDownloadUrl(const QString &url)
{
    return SystemUrls::isWebAddress(QUrl(url.trimmed(), QUrl::StrictMode));
}

void AppUpdateUtil::alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    // Alerts without kAlertTag are ignored.
    if (alertView->tag() != kAlertTag)
        return;
    const QString title = alertView->buttonTitleAtIndex(buttonIndex);
    if (title == kGo) {
        if (isOpenableDownloadUrl(m_downLoadUrl))
            UrlOpener::openURL(QUrl(m_downLoadUrl.trimmed()));
        return;
    }
    if (title == kCancel) {
        const bool alive = !m_delegateIsObject || m_delegateObject;
        if (m_delegate && alive)
            m_delegate->didTapCancel();
    }
}
