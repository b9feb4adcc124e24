/*
 * Builds the feedback form: a row that opens a chooser of feedback kinds, a text area with a
 * placeholder label laid over it, and a submit button, all at fixed positions. The chosen kind is
 * held in m_feedTypeString as its wire value and mirrored by the row's label and one visible tick
 * in the chooser. When an order is set before the view loads, initView fixes the kind to the
 * complaint, disables the row and writes the order into the placeholder. Submitting sends the
 * text, kind, user type, system string and order fields through UserInfoDto, and the reply arrives
 * in modelDidFinishLoad.
 */
#include "shell/personal/FeedbackViewController.h"

#include "core/api/UserInfoDto.h"
#include "core/ui/AppStyle.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/wire/Refusal.h"
#include "platform/ui/Images.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/View.h"
#include "shell/app/VersionDecision.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>

namespace {
constexpr int kMargin = 10;
// The text area begins below the type row: a 10-pixel margin, the row, then another 10 pixels.
constexpr int kTextTop = AppStyle::kRowHeight + 2 * kMargin;
constexpr int kTextHeight = 180;
constexpr int kPopupTitleHeight = 45;
constexpr int kOptionHeight = 47;
// The user type of a staff member in the feedback call.
const QString kStaffUserType = QStringLiteral("2");
const QString kDefaultPlaceholder = QStringLiteral("请写下您遇到的问题或建议");
} // namespace

const QList<FeedbackViewController::FeedType> &FeedbackViewController::feedTypes()
{
    // List position is the option's tag. The chooser lays options out in this order, so
    // kComplaintTag 4 must stay the complaint's index.
    static const QList<FeedType> types = {
        {"MT_SYS", "系统反馈"},     {"MT_SALARY", "薪资反馈"},    {"MT_CARPOOL", "拼车反馈"},
        {"MT_CALLCAR", "叫车反馈"}, {"MT_COMPLAINT", "用户投诉"},
    };
    return types;
}

FeedbackViewController::FeedbackViewController(QObject *parent) : CommonViewController(parent) {}

void FeedbackViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("意见反馈"));
    initView();
}

void FeedbackViewController::initView()
{
    m_userInfoDto = new UserInfoDto(this);
    m_userInfoDto->addDelegate(this);
    // The first kind is the default, matching the first tick shown below and the row's initial
    // label.
    m_feedTypeString = QString::fromLatin1(feedTypes().first().moduleType);

    StyleRole::set(view(), StyleRole::GroupedBackground);
    QLabel *arrow = buildTypeRow();
    buildTextArea();
    buildCommitButton();

    m_typePopView = makeTypePopView();
    for (QLabel *tick : m_selectTypeImageViews)
        tick->hide();
    m_selectTypeImageViews.first()->show();

    if (!m_ordeModel) {
        // Without an order the chooser is cut to 233 pixels: the 45-pixel title plus four 47-pixel
        // options. The fifth option, the complaint, starts at y = 45 + 4 × 47 = 233 and is hidden.
        m_typePopView->resize(m_typePopView->width(), kPopupHeight);
        // The complaint option needs an order.
        for (QWidget *child : m_typePopView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->y() >= kPopupHeight)
                child->hide();
        }
        return;
    }
    m_typePopView->resize(m_typePopView->width(), kComplaintPopupHeight);
    // With an order the kind is fixed: the row is disabled, its arrow hidden, and the complaint's
    // wire value and name replace the defaults.
    m_typeButton->setEnabled(false);
    arrow->hide();
    const FeedType &complaint = feedTypes().at(kComplaintTag);
    m_feedTypeString = QString::fromLatin1(complaint.moduleType);
    m_dispalyTypeLabel->setText(QString::fromUtf8(complaint.name));
    // The placeholder becomes a sentence naming the order id and the driver's name.
    m_contentLabel->setText(
        QStringLiteral("您将投诉订单号为%1的%2。").arg(m_ordeModel->orderId, m_ordeModel->mcDriver.name));
}

// The row that opens the kinds: its title, the chosen kind and the arrow, which it returns.
QLabel *FeedbackViewController::buildTypeRow()
{
    const int width = ScreenSize::kWidth;
    m_typeButton = new QPushButton(view());
    m_typeButton->setAccessibleName(QStringLiteral("选择反馈类型"));
    m_typeButton->setGeometry(0, kMargin, width, AppStyle::kRowHeight);
    StyleRole::set(m_typeButton, StyleRole::RowButton);
    auto *typeTitle = new QLabel(QStringLiteral("反馈类型"), m_typeButton);
    typeTitle->setGeometry(AppStyle::kContentInset, 0, 100, AppStyle::kRowHeight);
    StyleRole::set(typeTitle, StyleRole::Text, StyleRole::Callout);
    // The labels let clicks pass through to the button beneath them, so a click anywhere on the
    // row opens the chooser.
    typeTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dispalyTypeLabel = new QLabel(QString::fromUtf8(feedTypes().first().name), m_typeButton);
    m_dispalyTypeLabel->setGeometry(width - 150, 0, 120, AppStyle::kRowHeight);
    m_dispalyTypeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleRole::set(m_dispalyTypeLabel, StyleRole::AccentText, StyleRole::Callout);
    m_dispalyTypeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrow = new QLabel(QStringLiteral("›"), m_typeButton);
    arrow->setGeometry(width - 25, 0, 15, AppStyle::kRowHeight);
    StyleRole::set(arrow, StyleRole::ChevronText, StyleRole::Glyph);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_typeButton, &QPushButton::clicked, this, &FeedbackViewController::typeButtonPressed);
    return arrow;
}

// The text, with its placeholder drawn over it while it is empty.
void FeedbackViewController::buildTextArea()
{
    const int width = ScreenSize::kWidth;
    m_contentTextView = new QPlainTextEdit(view());
    m_contentTextView->setGeometry(0, kTextTop, width, kTextHeight);
    StyleRole::set(m_contentTextView, StyleRole::NoteField, StyleRole::Callout);
    connect(m_contentTextView, &QPlainTextEdit::textChanged, this, &FeedbackViewController::textViewDidChange);

    m_contentLabel = new QLabel(kDefaultPlaceholder, view());
    m_contentLabel->setGeometry(AppStyle::kContentInset, kTextTop + 10, width - 2 * AppStyle::kContentInset, 60);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StyleRole::set(m_contentLabel, StyleRole::PlaceholderText, StyleRole::Body);
    // Taps on the placeholder reach the text view under it.
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FeedbackViewController::buildCommitButton()
{
    m_commitButton = new QPushButton(QStringLiteral("提交"), view());
    m_commitButton->setGeometry(AppStyle::kContentInset, kTextTop + kTextHeight + 25,
                                ScreenSize::kWidth - 2 * AppStyle::kContentInset, AppStyle::kTouchTarget);
    StyleRole::set(m_commitButton, StyleRole::PrimaryButton, StyleRole::Headline);
    connect(m_commitButton, &QPushButton::clicked, this, &FeedbackViewController::commitButtonPressed);
    FormKeys::attach({m_contentTextView}, m_commitButton);
}

QWidget *FeedbackViewController::makeTypePopView()
{
    auto *popup = new QWidget(view());
    popup->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(popup, StyleRole::Dialog);
    // The chooser starts hidden and appears only through presentPopupView_animationType.
    popup->hide();

    auto *title = new QLabel(QStringLiteral("选择反馈类型"), popup);
    title->setGeometry(0, 0, kPopupWidth, kPopupTitleHeight);
    title->setAlignment(Qt::AlignCenter);
    StyleRole::set(title, StyleRole::PopupTitle, StyleRole::Headline);

    const QPixmap tick = Images::named(QStringLiteral("mark_selected"));
    for (int tag = 0; tag < feedTypes().size(); ++tag) {
        auto *option = new QPushButton(QString::fromUtf8(feedTypes().at(tag).name), popup);
        // Each option's tag is its index in feedTypes, and the lambda passes that same index to
        // typeConfirmButtonPressed.
        View::setTag(option, tag);
        option->setGeometry(0, kPopupTitleHeight + tag * kOptionHeight, kPopupWidth, kOptionHeight);
        StyleRole::set(option, StyleRole::PopupOption, StyleRole::Callout);
        connect(option, &QPushButton::clicked, this, [this, tag] { typeConfirmButtonPressed(tag); });
        auto *mark = new QLabel(option);
        mark->setPixmap(tick);
        mark->setGeometry(kPopupWidth - 40, (kOptionHeight - 20) / 2, 20, 20);
        mark->setScaledContents(true);
        m_optionButtons.append(option);
        m_selectTypeImageViews.append(mark);
    }
    // The chooser starts at full height; initView trims it when there is no order.
    popup->resize(kPopupWidth, kComplaintPopupHeight);
    return popup;
}

void FeedbackViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void FeedbackViewController::typeButtonPressed()
{
    // A complaint's kind is fixed.
    if (m_ordeModel)
        return;
    UIViewController_TTPopupView::presentPopupView_animationType(this, m_typePopView,
                                                                 UIViewController_TTPopupView::Fade);
}

void FeedbackViewController::typeConfirmButtonPressed(int tag)
{
    // Tags outside 0 to 4 are ignored, so the tick list, built in the same loop as the options, is
    // never read out of range.
    if (tag < 0 || tag >= feedTypes().size())
        return;
    for (QLabel *mark : m_selectTypeImageViews)
        mark->hide();
    m_selectTypeImageViews.at(tag)->show();
    m_feedTypeString = QString::fromLatin1(feedTypes().at(tag).moduleType);
    m_dispalyTypeLabel->setText(QString::fromUtf8(feedTypes().at(tag).name));
    // The tick is seen before the chooser goes.
    QPointer<FeedbackViewController> self(this);
    // The QPointer is checked when the 0.5-second delay ends, so a controller already destroyed is
    // not dismissed.
    MainQueue::after(kChooserCloseSeconds, this, [self] {
        if (self)
            UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(
                self, UIViewController_TTPopupView::Fade);
    });
}

void FeedbackViewController::textViewDidChange()
{
    // The placeholder hides as soon as there is any text, even only spaces, and returns when the
    // text is emptied.
    m_contentLabel->setHidden(!m_contentTextView->toPlainText().isEmpty());
}

void FeedbackViewController::commitButtonPressed()
{
    // Only the empty text is refused: blanks are the server's to judge.
    if (m_contentTextView->toPlainText().isEmpty()) {
        showErrorWithMessage(QStringLiteral("请输入您的宝贵意见"));
        return;
    }
    feedbackCommit();
}

void FeedbackViewController::feedbackCommit()
{
    FeedbackUserInfoRequestModel &form = m_feedbackUserInfoRequestModel;
    // The form is kept in a member, then its fields are passed one by one to the Dto.
    form.content = m_contentTextView->toPlainText();
    form.moduleType = m_feedTypeString;
    form.userType = kStaffUserType;
    // The system string joins a fixed prefix, the platform's product type and version, and the app
    // version with semicolons.
    form.os =
        QStringLiteral("iOS;%1;%2;%3")
            .arg(QSysInfo::productType(), QSysInfo::productVersion(), QLatin1String(VersionDecision::kAppVersion));
    // Without an order both order fields go out as empty strings.
    form.orderId = m_ordeModel ? m_ordeModel->orderId : QString();
    form.orderType = m_ordeModel ? m_ordeModel->orderType : QString();
    m_userInfoDto->feedbackWithContent_moduleType_userType_os_orderId_orderType(
        form.content, form.moduleType, form.userType, form.os, form.orderId, form.orderType);
}

void FeedbackViewController::modelDidStartLoad(TTModel *)
{
    // Loading shows when the request starts, and both finish paths below hide it.
    showLoading();
}

void FeedbackViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    const FeedbackUserInfoResponseModel &reply = m_userInfoDto->feedbackUserInfoResponseModel;
    // On success the screen closes through showSuccessDelayPopPageWithMessage. Otherwise
    // refusalText turns the reply's code and desc into the error shown, and the screen stays open.
    if (isSuccessCode(reply.code)) {
        showSuccessDelayPopPageWithMessage(QStringLiteral("反馈成功"));
        return;
    }
    showErrorWithMessage(refusalText(reply.code, reply.desc));
}

void FeedbackViewController::model_didFailLoadWithError(TTModel *, const TTError &error)
{
    hideLoading();
    // A failed request appends the message for its error code to a fixed prefix.
    showErrorWithMessage(QStringLiteral("请求失败联系管理员%1").arg(failureMessageForErrorCode(error.code)));
}
