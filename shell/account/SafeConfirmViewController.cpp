/*
 * Runs a phone-number check by SMS code in one of two modes, chosen with setFromSalary before the
 * view loads: confirming a login from a new device, or fetching the salary second password.
 * viewDidLoad creates the LoginDto and registers the screen as its delegate, builds the form, then
 * fills in the phone field. The code button and the commit button each check the fields, then
 * start a LoginDto request. The answer comes back through modelDidFinishLoad, which picks a
 * handler by the DTO's TAG. A code reply goes to the SmsCountdown, and a login or salary reply to
 * its own handler here.
 */
#include "shell/account/SafeConfirmViewController.h"

#include "core/api/ApiConstants.h"
#include "core/api/LoginDto.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"
#include "core/ui/AppStyle.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/wire/Refusal.h"
#include "platform/ui/DrawerController.h"
#include "shell/account/AccountField.h"
#include "shell/account/SmsCountdown.h"
#include "shell/app/HomeContainerBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SafeConfirmViewController::SafeConfirmViewController(QObject *parent) : CommonViewController(parent) {}

bool SafeConfirmViewController::checkMobilePhoneValid(const QString &phone)
{
    // Only ASCII digits pass, so "12345678901" is valid, while "1234567890" (10 characters) and
    // "1234567890a" are not.
    if (phone.size() != 11)
        return false;
    return std::all_of(phone.begin(), phone.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void SafeConfirmViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("验证用户"));
    m_loginDto = new LoginDto(this);
    m_loginDto->addDelegate(this);
    // The text fields and buttons are null until initView has built them, so this must come before
    // the field is filled below.
    initView();
    // A login name that already is a phone number is offered as the phone; in salary mode the
    // block below overwrites it.
    if (checkMobilePhoneValid(m_loginName))
        m_mobilePhoneTextField->setText(m_loginName);
    if (m_fromSalary) {
        const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
        // With no user cached the field ends up empty and, being locked below, cannot be filled
        // in, so the phone check will refuse it.
        m_mobilePhoneTextField->setText(user ? user->mobilePhone : QString());
        m_mobilePhoneTextField->setReadOnly(true);
        m_mobilePhoneTextField->setFocusPolicy(Qt::NoFocus);
        // The field stays visible but takes no typing, focus or clicks, so the code always goes to
        // the cached phone number.
        m_mobilePhoneTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void SafeConfirmViewController::initView()
{
    QWidget *root = view();
    const int x = AppStyle::kFormMargin, width = AppStyle::kFormWidth;
    auto *hint = new QLabel(m_fromSalary ? QStringLiteral("查询工资需要验证您的身份，验证码将发送到您绑定的手机")
                                         : QStringLiteral("您正在新设备上登录，请验证手机号"),
                            root);
    hint->setWordWrap(true);
    StyleRole::set(hint, StyleRole::SecondaryText, StyleRole::Footnote);
    // The fixed y offsets 12, 56, 108 and 172 stack the hint, phone field, code row and commit
    // button from the top of the view.
    hint->setGeometry(x, 12, width, 36);

    m_mobilePhoneTextField = AccountField::make(QStringLiteral("请输入手机号"), root);
    m_mobilePhoneTextField->setGeometry(x, 56, width, AppStyle::kFieldHeight);
    m_mobilePhoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    m_verifyCodeTextField = AccountField::make(QStringLiteral("请输入验证码"), root);
    m_verifyCodeTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    m_getVerifyButton = new QPushButton(QStringLiteral("获取验证码"), root);
    StyleRole::set(m_getVerifyButton, StyleRole::PrimaryButton, StyleRole::Callout);
    AccountField::placeCodeRow(m_verifyCodeTextField, m_getVerifyButton, QRect(x, 108, width, AppStyle::kFieldHeight));
    connect(m_getVerifyButton, &QPushButton::clicked, this, &SafeConfirmViewController::getVerifyBtnPressed);
    // The countdown is made after placeCodeRow, so its label starts over the button where it was
    // placed; later moves are followed by its event filter.
    m_countdown = new SmsCountdown(m_getVerifyButton, this);

    m_commitButton = new QPushButton(QStringLiteral("验证"), root);
    StyleRole::set(m_commitButton, StyleRole::PrimaryButton, StyleRole::Callout);
    m_commitButton->setGeometry(x, 172, width, AppStyle::kTouchTarget);
    connect(m_commitButton, &QPushButton::clicked, this, &SafeConfirmViewController::commitBtnPressed);

    FormKeys::attach({m_mobilePhoneTextField, m_verifyCodeTextField}, m_commitButton);
}

bool SafeConfirmViewController::checkMobilePhone()
{
    // Focus moves off the text fields to the root view before any alert can show.
    view()->setFocus();
    const QString phone = m_mobilePhoneTextField->text();
    if (phone.isEmpty()) {
        AlertViewHelp::showAlertWith(QStringLiteral("请输入您的手机号"));
        return false;
    }
    if (!checkMobilePhoneValid(phone)) {
        AlertViewHelp::showAlertWith(QStringLiteral("您输入的号码有误，请重新输入"));
        return false;
    }
    return true;
}

bool SafeConfirmViewController::checkVerifyCode()
{
    if (!m_verifyCodeTextField->text().isEmpty())
        return true;
    AlertViewHelp::showAlertWith(QStringLiteral("请输入验证码"));
    return false;
}

void SafeConfirmViewController::getVerifyBtnPressed()
{
    // The countdown blocks only mouse input on the button, so this check also stops a second
    // request reaching the button another way while the resend wait runs.
    if (m_countdown->isCounting() || !checkMobilePhone())
        return;
    // The code type follows the mode, so the server sends the code for either the salary key or
    // the device change.
    m_loginDto->getVerifyWithType_mobilePhone(m_fromSalary ? ApiConstants::CheckcodeType::salaryKey
                                                           : ApiConstants::CheckcodeType::changeDevice,
                                              m_mobilePhoneTextField->text());
}

void SafeConfirmViewController::commitBtnPressed()
{
    if (!checkMobilePhone() || !checkVerifyCode())
        return;
    // Salary mode sends only the code; new-device mode sends the code together with the name and
    // password kept from the login screen.
    if (m_fromSalary)
        m_loginDto->salaryPwdGetWithCheckcode(m_verifyCodeTextField->text());
    else
        m_loginDto->loginWithLoginName_password_checkcode(m_loginName, m_password, m_verifyCodeTextField->text());
}

void SafeConfirmViewController::modelDidStartLoad(TTModel *)
{
    showLoading();
}

void SafeConfirmViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    // The tag names the request that just finished; a tag matching none of the three is ignored.
    const RequestTag &tag = m_loginDto->TAG();
    if (tag == LoginDto::Tag::login)
        loginOperationFinished();
    else if (tag == LoginDto::Tag::getVerify)
        m_countdown->handleCodeReply(this, m_loginDto->getVerifyResponseModel);
    else if (tag == LoginDto::Tag::salaryPwdGet)
        salaryPwdGetOperationFinished();
}

void SafeConfirmViewController::model_didFailLoadWithError(TTModel *, const TTError &)
{
    // Whichever request failed, the same message shows.
    hideLoading();
    showErrorWithMessage(QStringLiteral("登录失败"));
}

void SafeConfirmViewController::loginOperationFinished()
{
    const LoginResponseModel &reply = m_loginDto->loginResponseModel;
    // A refusal shows its code and description and leaves the cache as it was.
    if (!isSuccessCode(reply.code)) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    showSuccessWithMessage(QStringLiteral("验证成功"));
    // The cache is filled with user, sign, account and password before the home container is built
    // and presented.
    UserInfoCache *cache = UserInfoCache::shareApi();
    cache->setMcUserModel(reply.retData.mcUser);
    cache->setLoginSign(reply.commParam.sign);
    cache->setUserAccount(m_loginName);
    cache->setUserPassword(m_password);
    showHomeViewContrller();
}

void SafeConfirmViewController::salaryPwdGetOperationFinished()
{
    const SalaryPwdGetResponseModel &reply = m_loginDto->salaryPwdGetResponseModel;
    if (!isSuccessCode(reply.code)) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    UserInfoCache::shareApi()->setUserLv2Password(reply.retData.lv2Pwd);
    showSuccessDelayPopPageWithMessage(QStringLiteral("二级密码获取成功"));
    // Stopping the countdown hides its label and gives mouse input back to the code button.
    m_countdown->stop();
}

void SafeConfirmViewController::showHomeViewContrller()
{
    presentViewController(HomeContainerBuilder::build(), true);
}
