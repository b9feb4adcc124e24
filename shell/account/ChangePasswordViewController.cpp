/*
 * Runs the phone-based password screen in two modes chosen by pageType: a reset that sends the
 * forgot-password call, and a change with binding that sends the change-bind call with the cached
 * old password. Both modes first ask LoginDto for an SMS code, and SmsCountdown keeps a second
 * request back while it counts. This controller is LoginDto's delegate, so one finish handler
 * branches on the DTO's tag to the code reply, the reset reply or the change reply. A successful
 * change stores the new password in UserInfoCache and, on a first login, goes on to the profile
 * form after a delay.
 */
#include "shell/account/ChangePasswordViewController.h"

#include "core/api/ApiConstants.h"
#include "core/api/LoginDto.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/wire/Refusal.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "shell/account/AccountField.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/account/SmsCountdown.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// A phone number passes on its length alone: eleven characters, whatever they are.
constexpr int kPhoneLength = 11;
}

ChangePasswordViewController::ChangePasswordViewController(QObject *parent) : CommonViewController(parent) {}

void ChangePasswordViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The title and the phone field's hint are fixed here from pageType, so setPageType must be
    // called before the view loads.
    setTitle(isChangeBind() ? QStringLiteral("修改密码") : QStringLiteral("重置密码"));
    // The DTO belongs to this controller and reports back through the model delegate methods
    // below.
    m_loginDto = new LoginDto(this);
    m_loginDto->addDelegate(this);
    initView();
}

void ChangePasswordViewController::initView()
{
    QWidget *root = view();
    const int x = AppStyle::kFormMargin, width = AppStyle::kFormWidth;
    m_mobilePhoneTextField = AccountField::make(
        isChangeBind() ? QStringLiteral("请输入要绑定的手机号") : QStringLiteral("请输入手机号"), root);
    // The rows stand at y 24, 76, 128 and 180, 52 apart, and the commit button sits lower at 244.
    m_mobilePhoneTextField->setGeometry(x, 24, width, AppStyle::kFieldHeight);
    m_mobilePhoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    m_verifyCodeTextField = AccountField::make(QStringLiteral("请输入验证码"), root);
    m_verifyCodeTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    m_getVerifyButton = new QPushButton(QStringLiteral("获取验证码"), root);
    StyleRole::set(m_getVerifyButton, StyleRole::PrimaryButton, StyleRole::Callout);
    AccountField::placeCodeRow(m_verifyCodeTextField, m_getVerifyButton, QRect(x, 76, width, AppStyle::kFieldHeight));
    connect(m_getVerifyButton, &QPushButton::clicked, this, &ChangePasswordViewController::getVerifyBtnPressed);
    m_countdown = new SmsCountdown(m_getVerifyButton, this);

    m_passwdNewTextField = AccountField::make(QStringLiteral("请输入新密码"), root);
    m_passwdNewTextField->setEchoMode(QLineEdit::Password);
    m_passwdNewTextField->setGeometry(x, 128, width, AppStyle::kFieldHeight);
    m_passwdNewCheckTextField = AccountField::make(QStringLiteral("请再次输入新密码"), root);
    m_passwdNewCheckTextField->setEchoMode(QLineEdit::Password);
    m_passwdNewCheckTextField->setGeometry(x, 180, width, AppStyle::kFieldHeight);

    m_commitButton = new QPushButton(QStringLiteral("确定"), root);
    StyleRole::set(m_commitButton, StyleRole::PrimaryButton, StyleRole::Callout);
    m_commitButton->setGeometry(x, 244, width, AppStyle::kTouchTarget);
    connect(m_commitButton, &QPushButton::clicked, this, &ChangePasswordViewController::commitBtnPressed);

    FormKeys::attach({m_mobilePhoneTextField, m_verifyCodeTextField, m_passwdNewTextField, m_passwdNewCheckTextField},
                     m_commitButton);
}

void ChangePasswordViewController::showCheckFailure(const QString &message)
{
    (new AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("返回")))->show();
}

bool ChangePasswordViewController::checkMobilePhone()
{
    // Moving focus to the root view ends editing in any field before its text is read.
    view()->setFocus();
    const QString phone = m_mobilePhoneTextField->text();
    if (phone.size() == kPhoneLength)
        return true;
    // An empty field and a wrong length get different messages. For example, ten digits gives the
    // wrong-number message.
    showCheckFailure(phone.isEmpty() ? QStringLiteral("请输入您的手机号")
                                     : QStringLiteral("您输入的号码有误，请重新输入"));
    return false;
}

bool ChangePasswordViewController::checkVerifyCode()
{
    if (!m_verifyCodeTextField->text().isEmpty())
        return true;
    showCheckFailure(QStringLiteral("请输入验证码"));
    return false;
}

bool ChangePasswordViewController::checkNewPassword()
{
    // An empty field is checked first, so two empty fields report the missing password rather than
    // a mismatch.
    if (m_passwdNewCheckTextField->text().isEmpty() || m_passwdNewTextField->text().isEmpty()) {
        showCheckFailure(QStringLiteral("您还没输入密码~"));
        return false;
    }
    if (m_passwdNewTextField->text() != m_passwdNewCheckTextField->text()) {
        showCheckFailure(QStringLiteral("您两次输入的密码不一样~"));
        return false;
    }
    return true;
}

void ChangePasswordViewController::getVerifyBtnPressed()
{
    // A code already on its way is not asked for again until the countdown ends.
    if (m_countdown->isCounting() || !checkMobilePhone())
        return;
    // The code type follows the mode, so the server issues the code for the same call that commit
    // will later send.
    m_type = isChangeBind() ? ApiConstants::CheckcodeType::changeBind : ApiConstants::CheckcodeType::forgetPassword;
    m_loginDto->getVerifyWithType_mobilePhone(m_type, m_mobilePhoneTextField->text());
}

void ChangePasswordViewController::commitBtnPressed()
{
    // The checks run in form order and stop at the first failure, so only one alert shows at a
    // time.
    if (!checkMobilePhone() || !checkVerifyCode() || !checkNewPassword())
        return;
    const QString phone = m_mobilePhoneTextField->text();
    const QString code = m_verifyCodeTextField->text();
    // The confirmation field's text is sent; checkNewPassword has just made sure it matches the
    // first field.
    const QString password = m_passwdNewCheckTextField->text();
    if (!isChangeBind()) {
        // The phone number goes both as the mobile number and as the login name, with a fixed
        // client type.
        m_loginDto->forgotPassworWithMobilePhone_loginName_checkcode_newPassword_clientType(
            phone, phone, code, password, QStringLiteral("staff"));
        return;
    }
    // The request is kept as a member because changeBindOperationFinished later reads passwordNew
    // from it to update the cache.
    m_changeBindRequestModel.needCode = QStringLiteral("1");
    m_changeBindRequestModel.verifyCode = code;
    m_changeBindRequestModel.passwordNew = password;
    m_changeBindRequestModel.bindPhoneNew = phone;
    // The old password comes from the cache, which login filled from what the user typed; this
    // screen never asks for it.
    m_changeBindRequestModel.passwordOLd = UserInfoCache::shareApi()->userPassword();
    m_changeBindRequestModel.clientType = QStringLiteral("");
    m_changeBindRequestModel.bindEmailNew = QStringLiteral("");
    const ChangeBindRequestModel &form = m_changeBindRequestModel;
    m_loginDto->changeBindWithNeedCode_checkcode_oldPassword_newPassword_newBindPhone_newBindEmail_clientType(
        form.needCode, form.verifyCode, form.passwordOLd, form.passwordNew, form.bindPhoneNew, form.bindEmailNew,
        form.clientType);
}

void ChangePasswordViewController::modelDidStartLoad(TTModel *)
{
    showLoading();
}

void ChangePasswordViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    // One handler serves all three calls, and the DTO's tag says which reply has just arrived.
    const RequestTag &tag = m_loginDto->TAG();
    if (tag == LoginDto::Tag::forgotPassword)
        forgotPasswordOperationFinished();
    else if (tag == LoginDto::Tag::getVerify)
        m_countdown->handleCodeReply(this, m_loginDto->getVerifyResponseModel);
    else if (tag == LoginDto::Tag::changeBind)
        changeBindOperationFinished();
}

void ChangePasswordViewController::model_didFailLoadWithError(TTModel *, const TTError &)
{
    hideLoading();
    // Any failed call, the code request included, shows the same message.
    showErrorWithMessage(QStringLiteral("接口调用失败"));
}

void ChangePasswordViewController::forgotPasswordOperationFinished()
{
    const ForgotPasswordResponseModel &reply = m_loginDto->forgotPasswordResponseModel;
    if (!isSuccessCode(reply.code)) {
        // The alert text is built from the reply's code and description.
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    showSuccessDelayPopPageWithMessage(QStringLiteral("密码重置成功"));
}

void ChangePasswordViewController::changeBindOperationFinished()
{
    const ChangeBindResponseModel &reply = m_loginDto->changeBindResponseModel;
    if (!isSuccessCode(reply.code)) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    // The server now knows only the new password: the personal centre's check must take it.
    UserInfoCache::shareApi()->setUserPassword(m_changeBindRequestModel.passwordNew);
    // Outside the first login, the screen pops after a success message. On the first login, the
    // countdown is stopped and the profile form is pushed after kPopDelaySeconds.
    if (!m_firstLogin) {
        showSuccessDelayPopPageWithMessage(QStringLiteral("密码修改成功"));
        return;
    }
    showSuccessWithMessage(QStringLiteral("绑定成功"));
    m_countdown->stop();
    // The guarded pointer keeps the delayed call from reaching a controller that was destroyed
    // during the delay.
    QPointer<ChangePasswordViewController> self(this);
    MainQueue::after(kPopDelaySeconds, this, [self] {
        if (self)
            self->showPerfectInformationView();
    });
}

void ChangePasswordViewController::showPerfectInformationView()
{
    NavigationController *nav = navigationController();
    // With no navigation controller left, nothing is pushed.
    if (!nav)
        return;
    auto *profile = new PerfectInformationViewController;
    profile->setNeedRightBtn(true);
    nav->pushViewController(profile, true);
}
