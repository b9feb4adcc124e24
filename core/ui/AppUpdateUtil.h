#pragma once

#include "core/ui/AppUpdateUtilDelegate.h"
#include "platform/ui/AlertView.h"

#include <QObject>
#include <QPointer>

// The process-wide update prompt titled "版本更新": mandatory ("前往" only) or optional
// ("取消" and "前往"). "前往" hands the download address to the system, and only when it is
// an absolute http or https address; "取消" tells the delegate.
class AppUpdateUtil : public QObject, public AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kAlertTag = 100;

    static AppUpdateUtil *shareApi();

    QString downLoadUrl() const { return m_downLoadUrl; }
    void setDownLoadUrl(const QString &url) { m_downLoadUrl = url; }
    // Held without ownership; a delegate that has been destroyed is not told.
    void setAppUpdateDelegate(AppUpdateUtilDelegate *delegate);

    AlertView *showUpdateAppMust(const QString &message);
    AlertView *showUpdateIfNeed(const QString &message);

    void alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    // Whether "前往" may open this address.
    static bool isOpenableDownloadUrl(const QString &url);

private:
    AppUpdateUtil() = default;

    QString m_downLoadUrl;
    AppUpdateUtilDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
