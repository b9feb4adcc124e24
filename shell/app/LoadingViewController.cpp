/*
 * Runs the launch sequence. viewDidAppear starts the version check, the loading object reports its
 * finish or failure here, and chooseEntry presents the welcome pages or the login screen. The
 * update helper is the shared one, and this controller takes its delegate slot, so declining the
 * optional update arrives at didTapCancel.
 */
#include "shell/app/LoadingViewController.h"

#include "core/api/LoadingDto.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"
#include "core/ui/AppUpdateUtil.h"
#include "core/wire/ReplyCode.h"
#include "platform/ui/NavigationController.h"
#include "shell/account/LoginViewController.h"
#include "shell/app/AppDelegate.h"
#include "shell/app/LaunchArtView.h"
#include "shell/app/VersionDecision.h"
#include "shell/app/WelcomeViewController.h"

#include <QVBoxLayout>

LoadingViewController::LoadingViewController(QObject *parent)
    : CommonViewController(parent), m_loadingDto(new LoadingDto(this)), m_updateUtil(AppUpdateUtil::shareApi())
{
    m_loadingDto->addDelegate(this);
    m_updateUtil->setAppUpdateDelegate(this);
}

void LoadingViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    // The artwork fills the whole view, with no margins.
    layout->addWidget(new LaunchArtView);
}

void LoadingViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    m_loadingDto->checkVersion();
}

void LoadingViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    const UpgradeResponseModel &reply = m_loadingDto->upgradeResponseModel;
    if (reply.code != ReplyCode::success) {
        showErrorWithMessage(QStringLiteral("返回值错误,未知错误"));
        return;
    }
    // After a mandatory prompt nothing goes on from here; after the optional one, only
    // didTapCancel leads on.
    if (VersionDecision::showPrompt(reply.retData.upgrade, m_updateUtil) == VersionDecision::Prompt::None)
        chooseEntry();
}

void LoadingViewController::model_didFailLoadWithError(TTModel *model, const TTError &error)
{
    CommonViewController::model_didFailLoadWithError(model, error);
    // This controller is the alert's delegate, so its button reaches
    // alertView_clickedButtonAtIndex and ends the application.
    AlertViewHelp::showAlertWith_delegate(QStringLiteral("连接失败,请重试"), this);
}

void LoadingViewController::didTapCancel()
{
    chooseEntry();
}

void LoadingViewController::alertView_clickedButtonAtIndex(AlertView *, int buttonIndex)
{
    // Only button index 0 acts, and nothing happens when there is no application delegate.
    if (buttonIndex == 0 && AppDelegate::shared())
        AppDelegate::shared()->exitApplication(view());
}

void LoadingViewController::chooseEntry()
{
    if (presentedViewController())
        return;
    if (UserInfoCache::shareApi()->isNotFirstUse())
        showLoginViewContrller();
    else
        showWelcomeViewContrller();
}

void LoadingViewController::showLoginViewContrller()
{
    presentViewController(new NavigationController(new LoginViewController), true);
}

void LoadingViewController::showWelcomeViewContrller()
{
    presentViewController(new WelcomeViewController, true);
}
