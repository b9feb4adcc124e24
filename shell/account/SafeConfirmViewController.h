#pragma once

#include "core/ui/CommonViewController.h"

class LoginDto;
class QLineEdit;
class QPushButton;
class SmsCountdown;

// The SMS check of a login from a new device (after the login's "0101"), and the SMS check
// that obtains the salary second password (fromSalary).
class SafeConfirmViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit SafeConfirmViewController(QObject *parent = nullptr);

    // New-device mode: the texts typed on the login screen.
    void setLoginName(const QString &loginName) { m_loginName = loginName; }
    void setPassword(const QString &password) { m_password = password; }
    bool fromSalary() const { return m_fromSalary; }
    void setFromSalary(bool fromSalary) { m_fromSalary = fromSalary; }

    void viewDidLoad() override;
    void initView() override;

    void getVerifyBtnPressed();
    void commitBtnPressed();

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    // The new-device check passed: the home container is presented.
    void showHomeViewContrller();

    // Exactly 11 characters, each a digit.
    static bool checkMobilePhoneValid(const QString &phone);

    QLineEdit *mobilePhoneTextField() const { return m_mobilePhoneTextField; }
    QLineEdit *verifyCodeTextField() const { return m_verifyCodeTextField; }
    QPushButton *getVerifyButton() const { return m_getVerifyButton; }
    QPushButton *commitButton() const { return m_commitButton; }
    SmsCountdown *countdown() const { return m_countdown; }

private:
    bool checkMobilePhone();
    bool checkVerifyCode();
    void loginOperationFinished();
    void salaryPwdGetOperationFinished();

    QString m_loginName;
    QString m_password;
    bool m_fromSalary = false;
    LoginDto *m_loginDto = nullptr;
    QLineEdit *m_mobilePhoneTextField = nullptr;
    QLineEdit *m_verifyCodeTextField = nullptr;
    QPushButton *m_getVerifyButton = nullptr;
    QPushButton *m_commitButton = nullptr;
    SmsCountdown *m_countdown = nullptr;
};
