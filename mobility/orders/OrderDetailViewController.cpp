/*
 * Shows one order in two parts. initView builds the top part from the order given to
 * setOrderModel, while initData asks OrderDto for the order's fresh copy; modelDidFinishLoad
 * stores that copy in m_newOrderModel and calls updateView. updateView picks what to show from the
 * copy's status: the waiting text with a cancel button, the closed text, or the driver part, built
 * once by buildDriverPart. Cancelling and rating go back through OrderDto, and each success
 * reloads the order so the view follows the server.
 */
#include "mobility/orders/OrderDetailViewController.h"

#include "core/api/OrderDto.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/SystemUrls.h"
#include "core/ui/TTRatingbar.h"
#include "core/util/NumericText.h"
#include "core/wire/OrderModel.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "mobility/orders/ComplaintScreen.h"
#include "mobility/orders/OrderTexts.h"
#include "platform/ui/Color.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Heights of the order part and the driver part; the driver part starts where the order part ends,
// and together they fit inside kContentHeight.
constexpr int kFirstHeight = 214;
constexpr int kSecondHeight = 240;
constexpr int kHeaderSize = 46;
// User type sent with every status change and appraisal.
const QString kPassengerType = QStringLiteral("2");

// Lays a caption and its value side by side at height `y` and returns the value label; the caption
// label is owned by `parent` and not kept.
QLabel *captionRow(QWidget *parent, const QString &caption, int y)
{
    auto *name = new QLabel(caption, parent);
    StyleRole::set(name, StyleRole::TertiaryText, StyleRole::Body);
    name->setGeometry(AppStyle::kContentInset, y, 80, 28);
    auto *value = new QLabel(parent);
    StyleRole::set(value, StyleRole::Text, StyleRole::Body);
    value->setGeometry(AppStyle::kContentInset + 80, y, 210, 28);
    return value;
}

QPushButton *outlineButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    StyleRole::set(button, StyleRole::OutlineButton, StyleRole::Callout);
    return button;
}

} // namespace

// The DTO is a child of this controller, and this controller receives its load callbacks.
OrderDetailViewController::OrderDetailViewController(QObject *parent)
    : CommonViewController(parent), m_orderDto(new OrderDto(this))
{
    m_orderDto->addDelegate(this);
}

// setOrderModel must come before this: initData sends the load with that order's id, and initView
// fills its labels from it.
void OrderDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initData();
    initView();
}

void OrderDetailViewController::initData()
{
    m_orderDto->loadOrder(m_orderModel.orderId);
}

void OrderDetailViewController::initView()
{
    setTitle(QStringLiteral("订单详情"));
    QWidget *root = view();
    // Both scroll bars are hidden; the content still scrolls inside the area.
    m_scrollView = new QScrollArea(root);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollView);
    m_content = new QWidget;
    // The content's width is the root's width at this moment and its height the fixed
    // kContentHeight; nothing here resizes it later.
    m_content->resize(root->width(), kContentHeight);
    m_scrollView->setWidget(m_content);

    m_detailFirstView = new QWidget(m_content);
    m_detailFirstView->setGeometry(0, 0, root->width(), kFirstHeight);
    // Rows every 30 pixels from 10 to 130; the status line sits under them at 168.
    m_orderNumLabel = captionRow(m_detailFirstView, QStringLiteral("订单号"), 10);
    m_createDateLabel = captionRow(m_detailFirstView, QStringLiteral("下单时间"), 40);
    m_scheduleDateLabel = captionRow(m_detailFirstView, QStringLiteral("出发时间"), 70);
    m_fromPlaceLabel = captionRow(m_detailFirstView, QStringLiteral("起点"), 100);
    m_toPlaceLabel = captionRow(m_detailFirstView, QStringLiteral("终点"), 130);
    m_orderStatusLabel = new QLabel(m_detailFirstView);
    m_orderStatusLabel->setAlignment(Qt::AlignCenter);
    StyleRole::set(m_orderStatusLabel, StyleRole::AccentText, StyleRole::Callout);
    m_orderStatusLabel->setGeometry(0, 168, root->width(), 36);
    m_scheduleImageView = new QLabel(m_detailFirstView);
    m_scheduleImageView->setPixmap(
        Images::named(QStringLiteral("badge_appoint")).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Top right corner, one content inset from the edge.
    m_scheduleImageView->setGeometry(root->width() - AppStyle::kContentInset - 40, 10, 40, 40);

    // Filled from the order as passed in; the fresh copy only drives the status line and the
    // driver part.
    m_orderNumLabel->setText(m_orderModel.orderId);
    m_fromPlaceLabel->setText(m_orderModel.fromEdited);
    m_toPlaceLabel->setText(m_orderModel.toEdited);
    m_createDateLabel->setText(OrderTexts::detailTime(m_orderModel.createTime));
    m_scheduleDateLabel->setText(OrderTexts::detailTime(m_orderModel.startTime));
    // The badge shows only for booked orders.
    m_scheduleImageView->setVisible(m_orderModel.orderType == OrderModel::kOrderTypeBooked);
}

// Made on the first updateView that has a driver and reused after that; it sits right under the
// order part.
void OrderDetailViewController::buildDriverPart()
{
    const int w = view()->width();
    m_detailSecondView = new QWidget(m_content);
    m_detailSecondView->setGeometry(0, m_detailFirstView->height(), w, kSecondHeight);
    // Lets the style sheet paint this plain widget's background, which a QWidget otherwise skips.
    m_detailSecondView->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(m_detailSecondView, StyleRole::SectionGap);

    m_headerImageView = new QLabel(m_detailSecondView);
    m_headerImageView->setGeometry(AppStyle::kContentInset, 22, kHeaderSize, kHeaderSize);
    m_headerImageView->setScaledContents(true);
    m_driverNameLabel = new QLabel(m_detailSecondView);
    StyleRole::set(m_driverNameLabel, StyleRole::Text, StyleRole::Callout);
    m_driverNameLabel->setGeometry(75, 18, w - 90, 24);
    m_driverRatingBar = new TTRatingbar(QRect(75, 46, 90, 18), m_detailSecondView);
    // The driver's score is shown, not edited.
    m_driverRatingBar->setEnabled(false);
    m_driverOrderNumLabel = new QLabel(m_detailSecondView);
    StyleRole::set(m_driverOrderNumLabel, StyleRole::TertiaryText, StyleRole::Footnote);
    m_driverOrderNumLabel->setGeometry(175, 44, w - 185, 22);

    // The two buttons share the width, one inset beside each and between them.
    const int buttonWidth = (w - 3 * AppStyle::kContentInset) / 2;
    // For a 360-wide view with an inset of 15, each button is (360 - 45) / 2 = 157 wide: the first
    // spans 15 to 172, the second 187 to 344.
    m_phoneButton = outlineButton(QStringLiteral("联系司机"), m_detailSecondView);
    m_phoneButton->setGeometry(AppStyle::kContentInset, 84, buttonWidth, AppStyle::kTouchTarget);
    connect(m_phoneButton, &QPushButton::clicked, this, &OrderDetailViewController::phoneButtonPress);
    m_complainButton = outlineButton(QStringLiteral("投诉"), m_detailSecondView);
    m_complainButton->setGeometry(2 * AppStyle::kContentInset + buttonWidth, 84, buttonWidth, AppStyle::kTouchTarget);
    connect(m_complainButton, &QPushButton::clicked, this, &OrderDetailViewController::complainButtonPressed);

    auto *mine = new QLabel(QStringLiteral("我的评价"), m_detailSecondView);
    StyleRole::set(mine, StyleRole::TertiaryText, StyleRole::Body);
    mine->setGeometry(AppStyle::kContentInset, 144, 80, 30);
    m_myScoreRatingBar = new TTRatingbar(QRect(95, 144, 150, 30), m_detailSecondView);
    m_myScoreRatingBar->setAccessibleName(QStringLiteral("我的评价"));
    // Each rating change rechecks the button, so it turns on with the first lit star.
    connect(m_myScoreRatingBar, &TTRatingbar::ratingChanged, this, &OrderDetailViewController::updateEvaluateButton);
    m_evaluateButton = new QPushButton(m_detailSecondView);
    m_evaluateButton->setAccessibleName(QStringLiteral("评价"));
    m_evaluateButton->setGeometry((w - 120) / 2, 186, 120, 32);
    connect(m_evaluateButton, &QPushButton::clicked, this, &OrderDetailViewController::appraiseButtonPressed);
    // Widgets made after their parent is shown stay hidden until shown.
    m_detailSecondView->show();
}

// Enabled only while rating is open and a star is lit; dimmed only while open with no star, since
// a closed or rated order shows its own button style at full alpha.
void OrderDetailViewController::updateEvaluateButton()
{
    const bool starLit = TTRatingbar::scoreForRating(m_myScoreRatingBar->rating()).has_value();
    m_evaluateButton->setEnabled(m_appraisalOpen && starLit);
    View::setAlpha(m_evaluateButton, m_appraisalOpen && !starLit ? AppStyle::kWaitingControlAlpha : 1.0);
}

// Open when the departure stamp parses and fewer than kAppraisalWindowSeconds have passed since
// it: a start 179999 seconds back is open, 180000 is not. A stamp that doesn't parse closes it; a
// start still ahead gives a negative gap and counts as open.
bool OrderDetailViewController::isAppraisalOpen(const QString &startTime, const QDateTime &now)
{
    const QDateTime start = QDateTime::fromString(startTime, OrderTexts::kStampFormat);
    return start.isValid() && start.secsTo(now) < kAppraisalWindowSeconds;
}

void OrderDetailViewController::updateView()
{
    // Status -1 or 4 closes the order; status 0 never shows the driver part.
    const int s = NumericText::intValue(m_newOrderModel.status);
    const bool closed = s == -1 || s == 4;
    const McDriverModel &driver = m_newOrderModel.mcDriver;
    // A driver equal to a default-constructed one counts as none.
    const bool hasDriver = !(driver == McDriverModel());
    // This branch returns early, leaving the status label and the right bar button as they were.
    if (!closed && s != 0 && hasDriver) {
        if (!m_detailSecondView)
            buildDriverPart();
        const QString carNo = OrderTexts::maskedCarNo(driver.carInfo.carNo);
        m_driverNameLabel->setText(QStringLiteral("%1 %2").arg(driver.name, carNo));
        m_driverOrderNumLabel->setText(QStringLiteral("完成订单：%1单").arg(driver.finishOrders));
        RemoteImage::setImage(m_headerImageView, QUrl(driver.headPic),
                              Images::named(QStringLiteral("user_avatar_default_big")));
        m_driverRatingBar->setRating(TTRatingbar::ratingForScore(driver.score));
        // Kept for phoneButtonPress.
        m_phoneNo = driver.phoneNo;
        // A nonzero driverScores means the user has rated, and then rating stays closed whatever
        // the time.
        const bool rated = NumericText::intValue(m_newOrderModel.driverScores) != 0;
        m_appraisalOpen = !rated && isAppraisalOpen(m_newOrderModel.startTime, QDateTime::currentDateTime());
        if (rated) {
            StyleRole::set(m_evaluateButton, StyleRole::AppraisedButton);
            // Shows the score the user gave.
            m_myScoreRatingBar->setRating(TTRatingbar::ratingForScore(m_newOrderModel.driverScores));
        } else if (m_appraisalOpen) {
            StyleRole::set(m_evaluateButton, StyleRole::AppraiseButton);
        } else {
            StyleRole::set(m_evaluateButton, StyleRole::AppraisalClosedButton);
        }
        // The stars can be changed only while rating is open.
        m_myScoreRatingBar->setEnabled(m_appraisalOpen);
        // Runs after the style and rating are set, so the button's state matches them.
        updateEvaluateButton();
        return;
    }
    // No driver yet: an open order can still be cancelled, while a closed one offers nothing to
    // press.
    if (!closed) {
        m_orderStatusLabel->setText(kWaitingText);
        setRightBarButtonItemWithTitle_target_action(QStringLiteral("取消"), this,
                                                     &OrderDetailViewController::cancelButtonPressed);
    } else {
        m_orderStatusLabel->setText(kClosedText);
        hideRightBarButtonItem();
    }
}

void OrderDetailViewController::cancelButtonPressed()
{
    // The QPointer is cleared when the alert is destroyed, so a second press while one is up does
    // nothing.
    if (m_cancelAlert)
        return;
    m_cancelAlert = new AlertView(QStringLiteral("提示"), QStringLiteral("是否取消该订单"), this, QStringLiteral("否"),
                                  {QStringLiteral("是")});
    m_cancelAlert->show();
}

void OrderDetailViewController::alertView_clickedButtonAtIndex(AlertView *, int buttonIndex)
{
    // Only index 1 sends the cancellation; the alert was built with 否 as its cancel title and 是 as
    // its only other button.
    if (buttonIndex == 1)
        m_orderDto->updateStatusWithUserType_orderId_orderStatus(kPassengerType, m_newOrderModel.orderId,
                                                                 OrderTexts::kClosed);
}

void OrderDetailViewController::phoneButtonPress()
{
    // Without a number to dial there is no address, and nothing opens.
    UrlOpener::openURL(SystemUrls::telUrl(m_phoneNo));
}

void OrderDetailViewController::complainButtonPressed()
{
    // Without a handed-over maker no screen is made and the press does nothing.
    if (ViewController *complaint = ComplaintScreen::make(m_newOrderModel))
        navigationController()->pushViewController(complaint, true);
}

void OrderDetailViewController::appraiseButtonPressed()
{
    // With no star lit there is no appraisal to send.
    const std::optional<unsigned> score = TTRatingbar::scoreForRating(m_myScoreRatingBar->rating());
    // The same two conditions that enable the button; the score goes out as decimal text.
    if (!m_appraisalOpen || !score)
        return;
    m_orderDto->appraiseWithUserType_orderId_score(kPassengerType, m_newOrderModel.orderId, QString::number(*score));
}

void OrderDetailViewController::loadAgain()
{
    // Reloads by the fresh copy's id, after a cancellation or appraisal has succeeded.
    m_orderDto->loadOrder(m_newOrderModel.orderId);
}

void OrderDetailViewController::modelDidStartLoad(TTModel *)
{
    showLoading();
}

void OrderDetailViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    // The tag tells which of the DTO's requests just finished.
    const RequestTag &tag = m_orderDto->TAG();
    if (tag == OrderDto::Tag::loadOrder) {
        const QList<OrderModel> &orders = m_orderDto->orderListResponseModel.retData.orders;
        // An empty answer leaves the view as it was.
        if (orders.isEmpty()) {
            showErrorWithMessage(QStringLiteral("没有找到您的订单号"));
            return;
        }
        // Only the first order of the answer is used.
        m_newOrderModel = orders.first();
        updateView();
    } else if (tag == OrderDto::Tag::updateStatus || tag == OrderDto::Tag::appraise) {
        const bool cancel = tag == OrderDto::Tag::updateStatus;
        const QString code =
            cancel ? m_orderDto->orderUpdateStatusResponseModel.code : m_orderDto->orderAppraiseResponseModel.code;
        const QString desc =
            cancel ? m_orderDto->orderUpdateStatusResponseModel.desc : m_orderDto->orderAppraiseResponseModel.desc;
        // A reply code other than success shows the refusal text built from the code and its
        // description, and nothing is reloaded.
        if (code != ReplyCode::success) {
            showErrorWithMessage(refusalText(code, desc));
            return;
        }
        showSuccessWithMessage(cancel ? QStringLiteral("订单状态修改成功") : QStringLiteral("评价成功"));
        // A success reloads the order so the view shows its new status or score.
        loadAgain();
    } else {
        showErrorWithMessage(QStringLiteral("未知接口"));
    }
}

void OrderDetailViewController::model_didFailLoadWithError(TTModel *, const TTError &error)
{
    hideLoading();
    // Every failed request ends the loading indicator and shows the message for its error code.
    showErrorWithMessage(failureMessageForErrorCode(error.code));
}
