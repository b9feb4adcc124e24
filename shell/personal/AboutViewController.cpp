/*
 * Shows the about screen: a logo and name above a fixed three-row table, then a user-agreement
 * link and two caption lines, all stacked in one vertical layout. The controller is the table's
 * data source and delegate, and the Row enum's order picks each row's title and what a tap does.
 * The update row asks LoadingDto for the version record. The reply comes back through
 * modelDidFinishLoad, where VersionDecision decides on a prompt through the shared AppUpdateUtil,
 * which has this controller as its delegate.
 */
#include "shell/personal/AboutViewController.h"

#include "core/api/LoadingDto.h"
#include "core/ui/AppStyle.h"
#include "core/ui/AppUpdateUtil.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/StyleRole.h"
#include "core/util/AppConfig.h"
#include "core/wire/ReplyCode.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "shell/app/VersionDecision.h"
#include "shell/personal/FeedbackViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCellIdentifier = QStringLiteral("SETTINGCELL");

// Makes a centred, quiet-styled caption for the footer lines; size picks the text size.
QLabel *captionLabel(const QString &text, StyleRole::TextSize size, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    StyleRole::set(label, StyleRole::QuietText, size);
    return label;
}
} // namespace

AboutViewController::AboutViewController(QObject *parent)
    : CommonViewController(parent), m_loadingDto(new LoadingDto(this)), m_updateUtil(AppUpdateUtil::shareApi())
{
    m_loadingDto->addDelegate(this);
    m_updateUtil->setAppUpdateDelegate(this);
}

void AboutViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("关于"));
    initView();
}

void AboutViewController::initView()
{
    QWidget *root = view();

    auto *logo = new QLabel(root);
    logo->setPixmap(
        Images::named(QStringLiteral("app_logo")).scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("员工用车"), root);
    StyleRole::setTextSize(name, StyleRole::Headline);
    name->setAlignment(Qt::AlignCenter);

    m_itemTableView = new TableView(root);
    m_itemTableView->setScrollEnabled(false);
    m_itemTableView->setTableFooterView(new QWidget);
    // Scrolling is off and the height is exactly three 60-pixel rows (180 pixels), so every row
    // shows at once.
    m_itemTableView->setFixedHeight(kRowHeight * RowCount);
    // The factory builds the version label once per new cell. cellForRowAtIndexPath later finds it
    // again by kVersionLabelTag on reused cells instead of creating another.
    m_itemTableView->registerCellFactory(kCellIdentifier, [] {
        auto *cell = new TableViewCell(kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        cell->setSeparatorInset(0);
        StyleRole::setTextSize(cell->textLabel(), StyleRole::Callout);
        auto *version = new QLabel(cell);
        View::setTag(version, kVersionLabelTag);
        version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StyleRole::set(version, StyleRole::QuietText, StyleRole::Small);
        version->setText(QStringLiteral("当前版本：V %1").arg(QLatin1String(VersionDecision::kAppVersion)));
        return cell;
    });
    m_itemTableView->setDataSource(this);
    m_itemTableView->setDelegate(this);

    m_protocolButton = new QPushButton(QStringLiteral("《用户协议》"), root);
    m_protocolButton->setFlat(true);
    m_protocolButton->setMinimumSize(120, AppStyle::kTouchTarget);
    StyleRole::set(m_protocolButton, StyleRole::LinkButton, StyleRole::Footnote);
    connect(m_protocolButton, &QPushButton::clicked, this, &AboutViewController::protocolBtnPressed);

    m_companyLabel = captionLabel(QStringLiteral("上海澜栎川信息科技有限公司"), StyleRole::Small, root);
    m_rightLabel = captionLabel(QStringLiteral("Copyright © 2026 澜栎川 All Rights Reserved"), StyleRole::Tiny, root);

    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 25, 0, 12);
    layout->setSpacing(6);
    layout->addWidget(logo);
    layout->addWidget(name);
    layout->addSpacing(14);
    layout->addWidget(m_itemTableView);
    // The stretch pushes the agreement link and the two caption lines to the bottom of the view.
    layout->addStretch(1);
    layout->addWidget(m_protocolButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_companyLabel);
    layout->addWidget(m_rightLabel);
}

void AboutViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

int AboutViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return RowCount;
}

TableViewCell *AboutViewController::tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Titles are indexed by row, in the same order as the Row enum.
    static const QString titles[RowCount] = {QStringLiteral("功能介绍"), QStringLiteral("意见反馈"),
                                             QStringLiteral("检查更新")};
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    cell->textLabel()->setText(titles[indexPath.row]);
    // Cells are reused, so the version label's visibility is set on every call: shown on UpdateRow
    // and hidden otherwise. Its 200-pixel box ends 50 pixels short of the table's right edge.
    QWidget *version = View::viewWithTag(cell, kVersionLabelTag);
    version->setGeometry(tableView->width() - 250, 0, 200, kRowHeight);
    version->setVisible(indexPath.row == UpdateRow);
    return cell;
}

int AboutViewController::tableView_heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

void AboutViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The row is deselected at once, so it does not stay highlighted after the action below.
    tableView->deselectRowAtIndexPath(indexPath, true);
    switch (indexPath.row) {
    case IntroductionRow:
        pushWebPage(QStringLiteral("功能介绍"), AppConfig::shared().versionListUrl);
        break;
    case FeedbackRow:
        navigationController()->pushViewController(new FeedbackViewController, true);
        break;
    case UpdateRow:
        checkUpdate();
        break;
    default:
        break;
    }
}

void AboutViewController::protocolBtnPressed()
{
    pushWebPage(QStringLiteral("用户协议"), AppConfig::shared().agreementUrl);
}

void AboutViewController::pushWebPage(const QString &title, const QUrl &url)
{
    auto *page = new CommonWebviewController;
    page->setTitle(title);
    page->setUrl(url.toString());
    navigationController()->pushViewController(page, true);
}

void AboutViewController::checkUpdate()
{
    m_loadingDto->checkVersion();
}

void AboutViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    const UpgradeResponseModel &reply = m_loadingDto->upgradeResponseModel;
    // After the loading indicator is hidden, a reply with a non-success code ends here with no
    // message.
    if (reply.code != ReplyCode::success)
        return;
    // Only a result of Prompt::None shows the up-to-date message; any other result shows nothing
    // from here.
    if (VersionDecision::showPrompt(reply.retData.upgrade, m_updateUtil) == VersionDecision::Prompt::None)
        showSuccessWithMessage(QStringLiteral("已经是最新版本"));
}

void AboutViewController::model_didFailLoadWithError(TTModel *, const TTError &)
{
    // A failed request only hides the loading indicator, with no error message from this method.
    hideLoading();
}
