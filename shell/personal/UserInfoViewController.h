#pragma once

#include "core/ui/CommonViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/personal/PersonalScreens.h"

class AvatarSheet;
class ProfileHeader;
class QLabel;
class QLineEdit;
class QPushButton;
class TableView;

// The personal centre: the user's picture, nickname, staff number and stars over six functions
// (profile, account security, salary, questions, about, QR code), a messages button and logout.
// Account security and salary first ask for the login password in a popup.
class UserInfoViewController : public CommonViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 6;
    static constexpr int kModifyPasswordTag = 100;
    static constexpr int kSalaryTag = 101;
    static constexpr double kOpenDelaySeconds = 0.4;
    static constexpr double kCancelDelaySeconds = 0.2;
    static inline const QString kModifyPassword = QStringLiteral("modifyPassword");
    static inline const QString kSalary = QStringLiteral("salary");

    explicit UserInfoViewController(QObject *parent = nullptr);

    // The personal centre in a stack of its own (bar hidden), presented with a flip over
    // `presenter`: how the drawer's face and the other screens open it.
    static void presentFrom(ViewController *presenter);

    void viewDidLoad() override;
    void initView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pressBackBtn();
    void messageButtonPressed();
    void logout();
    void confirmButtonPressed();
    void cancelButtonPressed();
    void tapHeadImageView();
    void showCheckPasswordFrom(const QString &mode);
    void showChangePasswordView();
    void showSalaryView();

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The picture redrawn at `scale` of its width and height.
    static QImage scaleImage_toScale(const QImage &image, qreal scale);

    ProfileHeader *headView() const { return m_headView; }
    TableView *functionList() const { return m_functionList; }
    QWidget *popView() const { return m_popView; }
    QLineEdit *passwordTextField() const { return m_passwordTextField; }
    QLabel *tipLabel() const { return m_tipLabel; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *messageButton() const { return m_messageButton; }
    QPushButton *logoutButton() const { return m_logoutButton; }

signals:
    // A page of PersonalScreens was asked for (pushed when the application has it).
    void personalScreenRequested(PersonalScreens::Screen screen);

private:
    void buildPopView();
    void pushPersonalScreen(PersonalScreens::Screen screen);

    bool m_isBack = false;
    ProfileHeader *m_headView = nullptr;
    TableView *m_functionList = nullptr;
    QPushButton *m_messageButton = nullptr;
    QPushButton *m_logoutButton = nullptr;
    QWidget *m_popView = nullptr;
    // Which check the popup is open for: kModifyPasswordTag or kSalaryTag.
    int m_popViewTag = 0;
    QLabel *m_tipLabel = nullptr;
    QLineEdit *m_passwordTextField = nullptr;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    AvatarSheet *m_avatarSheet = nullptr;
};
