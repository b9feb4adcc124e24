/*
 * Runs the login screen: a name field filled with the cached account, a password field, a tick box
 * for the service agreement, a login button and a link to password reset. Login requires both
 * fields to be non-empty and, while the tick box is shown, ticked; then it sends the login call
 * through LoginDto. On success the finish handler stores the user, the sign and the typed
 * credentials in UserInfoCache. It then routes to the first-login password change, the home
 * container, the safe-confirm check or the reset screen, and each route is announced through the
 * routed signal.
 */
#include "shell/account/LoginViewController.h"

#include "core/api/LoginDto.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"
#include "core/ui/AppStyle.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/util/AppConfig.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/SafeConfirmViewController.h"
#include "shell/app/HomeContainerBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The agreement name appears on the link button, in the tick box's accessible name and in the
// alert shown when it was not accepted.
const QString kAgreementName = QStringLiteral("《澜栎川信息平台服务协议》");
const QString kAgreeText = QStringLiteral("我已阅读并同意");

// A tick box that only the screen's action turns over, so one tap toggles it once.
class TickBox : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // Left empty so a click does not change the check state itself; protocolBtnPressed toggles it
    // instead. Without this, one tap would flip it twice and end unchanged.
    void nextCheckState() override {}
};
} // namespace

LoginViewController::LoginViewController(QObject *parent) : CommonViewController(parent) {}

void LoginViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("用户登录"));
    m_loginDto = new LoginDto(this);
    m_loginDto->addDelegate(this);
    initView();
    // The account from the last successful login is filled in after initView, which must run first
    // to create the field.
    m_loginNameTextField->setText(UserInfoCache::shareApi()->userAccount());
}

void LoginViewController::initView()
{
    QWidget *root = view();

    auto *logo = new QLabel(root);
    logo->setPixmap(Images::named(QStringLiteral("app_logo")));
    logo->setScaledContents(true);
    logo->setGeometry(120, 30, 80, 80);

    m_loginNameTextField = new TextField(root);
    m_loginNameTextField->setPlaceholderText(QStringLiteral("手机号/员工号"));
    m_loginNameTextField->setGeometry(30, 130, 260, AppStyle::kFieldHeight);

    m_passwordTextField = new TextField(root);
    m_passwordTextField->setPlaceholderText(QStringLiteral("密码"));
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    m_passwordTextField->setGeometry(30, 180, 260, AppStyle::kFieldHeight);

    // The box is drawn 16 points wide but takes taps on a full touch target.
    m_protocolButton = new TickBox(root);
    m_protocolButton->setCheckable(true);
    m_protocolButton->setAccessibleName(kAgreeText + kAgreementName);
    StyleRole::set(m_protocolButton, StyleRole::BareButton);
    m_protocolButton->setIconSize(QSize(16, 16));
    m_protocolButton->setGeometry(18, 220, AppStyle::kTouchTarget, AppStyle::kTouchTarget);
    connect(m_protocolButton, &QPushButton::clicked, this, &LoginViewController::protocolBtnPressed);
    // The icon follows every change of the check state through toggled. The direct call below
    // draws the initial, unticked box once.
    connect(m_protocolButton, &QPushButton::toggled, this, &LoginViewController::showProtocolSelected);
    showProtocolSelected();

    m_protocolAgreeLabel = new QLabel(kAgreeText, root);
    StyleRole::setTextSize(m_protocolAgreeLabel, StyleRole::Small);
    m_protocolAgreeLabel->setGeometry(62, 230, 84, 24);

    m_protocolLabel = new QPushButton(kAgreementName, root);
    m_protocolLabel->setFlat(true);
    StyleRole::set(m_protocolLabel, StyleRole::InlineLinkButton, StyleRole::Small);
    m_protocolLabel->setGeometry(146, 230, 160, 24);
    connect(m_protocolLabel, &QPushButton::clicked, this, &LoginViewController::protocolLabelPressed);

    m_loginButton = new QPushButton(QStringLiteral("登录"), root);
    StyleRole::set(m_loginButton, StyleRole::PrimaryButton, StyleRole::Headline);
    m_loginButton->setGeometry(30, 270, 260, AppStyle::kTouchTarget);
    connect(m_loginButton, &QPushButton::clicked, this, &LoginViewController::loginBtnPressed);

    m_forgotPasswordButton = new QPushButton(QStringLiteral("忘记密码?"), root);
    m_forgotPasswordButton->setFlat(true);
    StyleRole::set(m_forgotPasswordButton, StyleRole::QuietLinkButton, StyleRole::Small);
    m_forgotPasswordButton->setGeometry(210, 324, 80, 24);
    connect(m_forgotPasswordButton, &QPushButton::clicked, this, &LoginViewController::forgotPasswordBtnPressed);

    FormKeys::attach({m_loginNameTextField, m_passwordTextField}, m_loginButton);
}

void LoginViewController::loginBtnPressed()
{
    // Clearing focus ends editing in both fields before their texts are read.
    m_loginNameTextField->clearFocus();
    m_passwordTextField->clearFocus();
    if (!isValidData())
        return;
    // The agreement is required only while the tick box is shown; a hidden box skips this check.
    if (!m_protocolButton->isHidden() && !isProtocolSelected()) {
        AlertViewHelp::showAlertWith(QStringLiteral("您还没有同意") + kAgreementName);
        return;
    }
    // Typed texts go as they are: blanks are the server's to judge.
    m_loginDto->loginWithLoginName_password_checkcode(m_loginNameTextField->text(), m_passwordTextField->text(),
                                                      QStringLiteral(""));
}

bool LoginViewController::isValidData()
{
    // The name is checked before the password, and only the first empty field gets an alert.
    if (m_loginNameTextField->text().isEmpty()) {
        AlertViewHelp::showAlertWith(QStringLiteral("请输入手机号或员工号"));
        return false;
    }
    if (m_passwordTextField->text().isEmpty()) {
        AlertViewHelp::showAlertWith(QStringLiteral("请输入密码"));
        return false;
    }
    return true;
}

void LoginViewController::forgotPasswordBtnPressed()
{
    showForgotPasswordView();
}

bool LoginViewController::isProtocolSelected() const
{
    return m_protocolButton->isChecked();
}

void LoginViewController::protocolBtnPressed()
{
    // toggle() emits toggled, which redraws the icon through showProtocolSelected.
    m_protocolButton->toggle();
}

void LoginViewController::showProtocolSelected()
{
    m_protocolButton->setIcon(
        Images::icon(isProtocolSelected() ? QStringLiteral("checkbox_on") : QStringLiteral("checkbox_off")));
}

void LoginViewController::protocolLabelPressed()
{
    showProtocolWebView();
}

void LoginViewController::modelDidStartLoad(TTModel *)
{
    showLoading();
}

void LoginViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    const LoginResponseModel &reply = m_loginDto->loginResponseModel;
    // needCheckcode is read before the code branches, because both the checkcode-needed case and a
    // plain refusal depend on it.
    const bool needCheckcode = reply.retData.needCheckcode == QLatin1String("1");
    // On success the typed name and password go into the cache; the name later fills this screen,
    // and the password becomes the change screen's old password.
    if (reply.code == ReplyCode::success) {
        showSuccessWithMessage(QStringLiteral("登录成功"));
        UserInfoCache *cache = UserInfoCache::shareApi();
        cache->setMcUserModel(reply.retData.mcUser);
        cache->setLoginSign(reply.commParam.sign);
        cache->setUserAccount(m_loginNameTextField->text());
        cache->setUserPassword(m_passwordTextField->text());
        // An isFirstLogin of "1" sends the user to the forced password change with binding instead
        // of home.
        if (reply.retData.mcUser.isFirstLogin == QLatin1String("1"))
            showChangePasswordView();
        else
            showHomePageView();
        return;
    }
    // With checkcodeNeeded, the safe-confirm screen opens only when the reply also sets
    // needCheckcode; otherwise nothing more is shown.
    if (reply.code == ReplyCode::checkcodeNeeded) {
        if (needCheckcode)
            showSafeConfirmView();
        return;
    }
    // Any other code shows the refusal, and a needCheckcode flag on that reply also opens the
    // reset screen.
    showErrorWithMessage(refusalText(reply.code, reply.desc));
    if (needCheckcode)
        showForgotPasswordView();
}

void LoginViewController::model_didFailLoadWithError(TTModel *model, const TTError &error)
{
    hideLoading();
    // The base class handles the error once the loading indicator has been hidden.
    CommonViewController::model_didFailLoadWithError(model, error);
}

void LoginViewController::showForgotPasswordView()
{
    auto *reset = new ChangePasswordViewController;
    reset->setPageType(ChangePasswordViewController::kForgotPassword);
    // The navigation bar's tint is set to white before the reset screen is pushed.
    navigationController()->navigationBar()->setTintColor(AppStyle::color(AppStyle::kWhite));
    navigationController()->pushViewController(reset, true);
    emit routed(Route::ForgotPassword);
}

void LoginViewController::showChangePasswordView()
{
    auto *change = new ChangePasswordViewController;
    change->setPageType(ChangePasswordViewController::kChangeBind);
    change->setFirstLogin(true);
    NavigationController *nav = navigationController();
    // Only this route unhides the navigation bar before it pushes.
    nav->setNavigationBarHidden(false);
    nav->navigationBar()->setTintColor(AppStyle::color(AppStyle::kWhite));
    nav->pushViewController(change, true);
    emit routed(Route::ChangePassword);
}

void LoginViewController::showSafeConfirmView()
{
    auto *check = new SafeConfirmViewController;
    // The check screen is given the name and password exactly as they were typed.
    check->setLoginName(m_loginNameTextField->text());
    check->setPassword(m_passwordTextField->text());
    navigationController()->pushViewController(check, true);
    emit routed(Route::SafeConfirm);
}

void LoginViewController::showProtocolWebView()
{
    auto *page = new CommonWebviewController;
    page->setTitle(QStringLiteral("用户协议"));
    page->setUrl(AppConfig::shared().agreementUrl.toString());
    navigationController()->pushViewController(page, true);
    emit routed(Route::ProtocolWebView);
}

void LoginViewController::showHomePageView()
{
    // Home is presented over the navigation stack rather than pushed, with a container that
    // HomeContainerBuilder builds anew on each call.
    presentViewController(HomeContainerBuilder::build(), true);
    emit routed(Route::HomePage);
}
