#pragma once

#include "core/ui/CommonViewController.h"
#include "core/wire/ChangeBindRequestModel.h"

class LoginDto;
class QLineEdit;
class QPushButton;
class SmsCountdown;

// The password reset by phone (from the login screen) and the password change with phone
// binding (from the personal centre, and as the first step after a first login). Both ask the
// server for an SMS code first, then send the call the code authorises.
class ChangePasswordViewController : public CommonViewController
{
    Q_OBJECT
public:
    static inline const QString kChangeBind = QStringLiteral("changeBind");
    static inline const QString kForgotPassword = QStringLiteral("forgotPassword");

    explicit ChangePasswordViewController(QObject *parent = nullptr);

    // "changeBind" selects the change with binding; anything else the reset.
    QString pageType() const { return m_pageType; }
    void setPageType(const QString &pageType) { m_pageType = pageType; }
    // The change is the first step of the first-login onboarding.
    bool firstLogin() const { return m_firstLogin; }
    void setFirstLogin(bool firstLogin) { m_firstLogin = firstLogin; }

    void viewDidLoad() override;
    void initView() override;

    void getVerifyBtnPressed();
    void commitBtnPressed();

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    QLineEdit *mobilePhoneTextField() const { return m_mobilePhoneTextField; }
    QLineEdit *verifyCodeTextField() const { return m_verifyCodeTextField; }
    QLineEdit *passwdNewTextField() const { return m_passwdNewTextField; }
    QLineEdit *passwdNewCheckTextField() const { return m_passwdNewCheckTextField; }
    QPushButton *getVerifyButton() const { return m_getVerifyButton; }
    QPushButton *commitButton() const { return m_commitButton; }
    SmsCountdown *countdown() const { return m_countdown; }

private:
    bool isChangeBind() const { return m_pageType == kChangeBind; }
    bool checkMobilePhone();
    bool checkVerifyCode();
    bool checkNewPassword();
    void showCheckFailure(const QString &message);
    void forgotPasswordOperationFinished();
    void changeBindOperationFinished();
    void showPerfectInformationView();

    QString m_pageType;
    bool m_firstLogin = false;
    LoginDto *m_loginDto = nullptr;
    ChangeBindRequestModel m_changeBindRequestModel;
    QString m_type;
    QLineEdit *m_mobilePhoneTextField = nullptr;
    QLineEdit *m_verifyCodeTextField = nullptr;
    QLineEdit *m_passwdNewTextField = nullptr;
    QLineEdit *m_passwdNewCheckTextField = nullptr;
    QPushButton *m_getVerifyButton = nullptr;
    QPushButton *m_commitButton = nullptr;
    SmsCountdown *m_countdown = nullptr;
};
