#pragma once

#include "core/ui/CommonViewController.h"
#include "core/wire/McUserModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <optional>

class ProfileHeader;
class QPushButton;
class TableView;

// Another user (a carpool's owner or member): picture, nickname, stars, nickname, sex and
// e-mail rows, and buttons that start a text message or a call to the user's number.
class UserDetailViewController : public CommonViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kValueTag = 100;

    explicit UserDetailViewController(QObject *parent = nullptr);

    // The user's detail in a stack of its own (bar hidden), presented over `presenter`: how the
    // carpool screens open it for an owner or a member.
    static UserDetailViewController *presentFrom(ViewController *presenter, const McUserModel &user);

    // Set before the view loads.
    void setMcUserModel(const McUserModel &user) { m_mcUserModel = user; }
    std::optional<McUserModel> mcUserModel() const { return m_mcUserModel; }

    void viewDidLoad() override;
    void initView() override;

    void messageButtonPress();
    void phoneButtonPress();
    void backButtonPress();

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    ProfileHeader *headView() const { return m_headView; }
    TableView *userDetailTableView() const { return m_userDetailTableView; }
    QPushButton *messageButton() const { return m_messageButton; }
    QPushButton *phoneButton() const { return m_phoneButton; }

private:
    std::optional<McUserModel> m_mcUserModel;
    ProfileHeader *m_headView = nullptr;
    TableView *m_userDetailTableView = nullptr;
    QPushButton *m_messageButton = nullptr;
    QPushButton *m_phoneButton = nullptr;
};
