#pragma once

#include "core/ui/CommonViewController.h"
#include "core/ui/DrawerMenu.h"
#include "core/wire/McUserModel.h"
#include "core/wire/OrderModel.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class QLabel;
class RoundPicture;
class TableView;

// The home's left panel: the user's picture and greeting over the four rows (carpool, call
// car, orders, activities), each of which makes its screen the new centre of the home. It sets
// the user's push alias when it is set up, takes new orders to the orders row, and opens the
// personal centre when the face is tapped.
class DrawerViewController : public CommonViewController,
                             public DrawerMenu,
                             public TableViewDataSource,
                             public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 4;
    static constexpr int kRowHeight = 58;
    static constexpr int kCallCarRow = 1;
    static constexpr int kDeviceIdLength = 8;

    explicit DrawerViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The screen of a menu row, or null past the menu.
    static ViewController *centerScreenForRow(int row, const OrderModel &callorder, bool isJump);
    // The user's phone followed by the device identifier cut to 8 characters.
    static QString pushAlias(const std::optional<McUserModel> &user, const QString &deviceId);

    void setCallorder(const OrderModel &order) override { m_callorder = order; }
    void refreseIndexAction(int section) override;
    void showUserInfo();
    void tapFaceImage();
    void tagsAliasCallback_tags_alias(int resultCode, const QString &alias);

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    bool isJumpStraight() const { return m_isJumpStraight; }
    TableView *drawerTabelView() const { return m_drawerTabelView; }
    RoundPicture *headImageView() const { return m_headImageView; }
    QLabel *userNameLabel() const { return m_userNameLabel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView() override;

    RoundPicture *m_headImageView = nullptr;
    RoundPicture *m_faceImageView = nullptr;
    QLabel *m_userNameLabel = nullptr;
    TableView *m_drawerTabelView = nullptr;
    OrderModel m_callorder;
    bool m_isJumpStraight = false;
    IndexPath m_lastIndexPath;
};
