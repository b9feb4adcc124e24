/*
 * Shows another user's profile. A ProfileHeader sits on top, with a fixed three-row table of
 * nickname, sex and e-mail below it. Under the table, two buttons open the system's text-message
 * and call URLs for the user's mobile number. presentFrom creates the controller, hands it the
 * user model and presents it in a new navigation stack. viewDidLoad then builds the views and
 * fills the header. The table reads the optional model each time it asks for a cell, so the model
 * must be set before the view loads for the rows to fill.
 */
#include "shell/personal/UserDetailViewController.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/SystemUrls.h"
#include "core/util/NumericText.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/View.h"
#include "shell/personal/ProfileHeader.h"

#include <QLabel>
#include <QPushButton>

namespace {
// All three rows share one reuse identifier because every row has the same layout: a title label
// and a value label found by kValueTag.
const QString kCellIdentifier = QStringLiteral("PERSONCELL");
constexpr int kRowCount = 3;
} // namespace

UserDetailViewController::UserDetailViewController(QObject *parent) : CommonViewController(parent) {}

UserDetailViewController *UserDetailViewController::presentFrom(ViewController *presenter, const McUserModel &user)
{
    auto *detail = new UserDetailViewController;
    detail->setMcUserModel(user);
    auto *nav = new NavigationController(detail);
    // The header draws its own back button, so the stack's bar is hidden.
    nav->setNavigationBarHidden(true);
    presenter->presentViewController(nav, true);
    return detail;
}

void UserDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("用户信息"));
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    initView();
    // An unset model is shown in the header as a default-constructed McUserModel.
    const McUserModel user = m_mcUserModel.value_or(McUserModel{});
    m_headView->showUser(user, QString());
}

void UserDetailViewController::initView()
{
    QWidget *root = view();
    m_headView = new ProfileHeader(root);
    connect(m_headView->backButton(), &QPushButton::clicked, this, &UserDetailViewController::backButtonPress);
    // The header's back button runs backButtonPress, which dismisses the whole presented stack.
    setOwnBackButton(m_headView->backButton());

    m_userDetailTableView = new TableView(root);
    // The table sits directly under the header, is exactly three rows tall and does not scroll.
    m_userDetailTableView->setGeometry(0, ProfileHeader::kHeight, ScreenSize::kWidth, kRowCount * AppStyle::kRowHeight);
    m_userDetailTableView->setRowHeight(AppStyle::kRowHeight);
    m_userDetailTableView->setScrollEnabled(false);
    m_userDetailTableView->setDataSource(this);
    m_userDetailTableView->setDelegate(this);

    // The buttons start 24 below the table's bottom edge: header height plus three row heights.
    const int y = ProfileHeader::kHeight + kRowCount * AppStyle::kRowHeight + 24;
    // Two buttons across the form's width, 10 apart.
    const int buttonWidth = (AppStyle::kFormWidth - 10) / 2;
    m_messageButton = new QPushButton(QStringLiteral("发短信"), root);
    StyleRole::set(m_messageButton, StyleRole::PrimaryButton, StyleRole::Callout);
    m_messageButton->setGeometry(AppStyle::kFormMargin, y, buttonWidth, AppStyle::kTouchTarget);
    connect(m_messageButton, &QPushButton::clicked, this, &UserDetailViewController::messageButtonPress);
    m_phoneButton = new QPushButton(QStringLiteral("打电话"), root);
    StyleRole::set(m_phoneButton, StyleRole::PrimaryButton, StyleRole::Callout);
    // The second button's right edge meets the form's right edge. For example, with a form width
    // of 300 each button is 145 wide, and this one starts 155 past the margin, which leaves the 10
    // gap.
    m_phoneButton->setGeometry(AppStyle::kFormMargin + AppStyle::kFormWidth - buttonWidth, y, buttonWidth,
                               AppStyle::kTouchTarget);
    connect(m_phoneButton, &QPushButton::clicked, this, &UserDetailViewController::phoneButtonPress);
}

int UserDetailViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return kRowCount;
}

TableViewCell *UserDetailViewController::tableView_cellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    // Labels and styles are set up only when a cell is first created. A reused cell already has
    // them, so it only gets new text below.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new TableViewCell(kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        StyleRole::set(cell->textLabel(), StyleRole::DarkText, StyleRole::Callout);
        auto *value = new QLabel(cell);
        value->setGeometry(60, 0, 200, AppStyle::kRowHeight);
        StyleRole::set(value, StyleRole::StrongText, StyleRole::Callout);
        View::setTag(value, kValueTag);
    }
    // Indexed by row, so the row count must stay kRowCount. Rows 0 to 2 are nickname, sex and
    // e-mail, both here and in the switch below.
    static const char *const titles[kRowCount] = {"昵称：", "性别：", "邮箱："};
    cell->textLabel()->setText(QString::fromUtf8(titles[indexPath.row]));
    auto *value = static_cast<QLabel *>(View::viewWithTag(cell, kValueTag));
    if (m_mcUserModel) {
        switch (indexPath.row) {
        case 0:
            value->setText(m_mcUserModel->nickName);
            break;
        case 1:
            // Sex is read as a number: 1 shows the first label and any other value shows the
            // second.
            value->setText(NumericText::intValue(m_mcUserModel->sex) == 1 ? QStringLiteral("男")
                                                                          : QStringLiteral("女"));
            break;
        // Every row past 1 shows the e-mail; with kRowCount at 3 that is only row 2.
        default:
            value->setText(m_mcUserModel->email);
            break;
        }
    }
    return cell;
}

void UserDetailViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The rows only display values, so a tap is simply undone.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void UserDetailViewController::messageButtonPress()
{
    // Nothing opens without a model. With one, the same mobile number feeds both the SMS URL and
    // the call URL.
    if (m_mcUserModel)
        UrlOpener::openURL(SystemUrls::smsUrl(m_mcUserModel->mobilePhone));
}

void UserDetailViewController::phoneButtonPress()
{
    if (m_mcUserModel)
        UrlOpener::openURL(SystemUrls::telUrl(m_mcUserModel->mobilePhone));
}

void UserDetailViewController::backButtonPress()
{
    dismissViewController(true);
}
