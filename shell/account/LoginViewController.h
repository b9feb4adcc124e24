#pragma once

#include "core/ui/CommonViewController.h"

class LoginDto;
class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in screen, root of its own navigation stack. It checks the input, sends the login
// call, fills the session cache and routes by the reply: the home container, the first-login
// password change, the new-device SMS check, or the password reset.
class LoginViewController : public CommonViewController
{
    Q_OBJECT
public:
    // Where a show-operation leads; routed() tells which one ran.
    enum class Route { HomePage, ChangePassword, SafeConfirm, ForgotPassword, ProtocolWebView };
    Q_ENUM(Route)

    explicit LoginViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void initView() override;

    // Actions of the screen's controls.
    void loginBtnPressed();
    void forgotPasswordBtnPressed();
    void protocolBtnPressed();
    void protocolLabelPressed();

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    // The screens the login leads to.
    void showForgotPasswordView();
    void showChangePasswordView();
    void showSafeConfirmView();
    void showProtocolWebView();
    void showHomePageView();

    QLineEdit *loginNameTextField() const { return m_loginNameTextField; }
    QLineEdit *passwordTextField() const { return m_passwordTextField; }
    QPushButton *loginButton() const { return m_loginButton; }
    QPushButton *forgotPasswordButton() const { return m_forgotPasswordButton; }
    // The agreement tick box; selected means the user agrees.
    QPushButton *protocolButton() const { return m_protocolButton; }
    bool isProtocolSelected() const;
    QPushButton *protocolLabel() const { return m_protocolLabel; }

signals:
    void routed(LoginViewController::Route route);

private:
    bool isValidData();
    void showProtocolSelected();

    LoginDto *m_loginDto = nullptr;
    QLineEdit *m_loginNameTextField = nullptr;
    QLineEdit *m_passwordTextField = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_forgotPasswordButton = nullptr;
    QPushButton *m_protocolButton = nullptr;
    QLabel *m_protocolAgreeLabel = nullptr;
    QPushButton *m_protocolLabel = nullptr;
};
