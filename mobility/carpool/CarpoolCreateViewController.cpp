/*
 * Builds the carpool creation form (route button, seat count, remark with phrase buttons,
 * departure-time button and create button) and turns it into a carpool request. Pressing create
 * checks the fields in formError, fills m_request and sends it through CarpoolDto. A successful
 * reply stores the carpool, marks it created and opens an action sheet. The sheet either orders a
 * car for the carpool through CallcarDto or runs the opener's callback and leaves. Both Dto
 * objects report to this controller, which tells them apart by sender; one busy flag blocks
 * presses while either request runs.
 */
#include "mobility/carpool/CarpoolCreateViewController.h"

#include "core/ui/AppStyle.h"
#include "core/ui/DrawerMenu.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "mobility/carpool/CarpoolOrderForm.h"
#include "mobility/carpool/CarpoolRules.h"
#include "mobility/carpool/CarpoolSelectPlaceViewController.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QVBoxLayout>

#include <limits>

using namespace UIViewController_TTPopupView;

namespace {

// The styled-background attribute lets the row's style role paint its background.
QWidget *formRow(QWidget *parent, QLayout *content)
{
    auto *row = new QWidget(parent);
    row->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(row, StyleRole::FormRow);
    row->setLayout(content);
    content->setContentsMargins(AppStyle::kRowMargins);
    return row;
}

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    StyleRole::set(label, StyleRole::Text, StyleRole::Body);
    return label;
}

} // namespace

CarpoolCreateViewController::CarpoolCreateViewController(QObject *parent) : CommonViewController(parent) {}

CarpoolCreateViewController::~CarpoolCreateViewController()
{
    // The date picker is made without a parent. It is deleted here only if presenting it has not
    // given it one, in which case the parent owns it.
    if (m_ttDatepickerView && !m_ttDatepickerView->parent())
        delete m_ttDatepickerView;
}

void CarpoolCreateViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initialize();
    initView();
}

void CarpoolCreateViewController::initialize()
{
    m_carpoolDto = new CarpoolDto(this);
    m_carpoolDto->addDelegate(this);
    m_callcarDto = new CallcarDto(this);
    m_callcarDto->addDelegate(this);
}

void CarpoolCreateViewController::initView()
{
    setTitle(QStringLiteral("创建拼车"));
    StyleRole::set(view(), StyleRole::FormBackground);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    column->addWidget(buildPlacesButton());
    column->addWidget(buildSeatsRow());
    column->addWidget(buildRemarkRow());
    column->addWidget(buildTimeButton());
    column->addStretch(1);
    column->addLayout(buildCreateBar());

    FormKeys::attach({m_placeTextfield, m_explainTextView}, m_createCarppoolButton);
    // The fields join the screen when their rows do, after the phrase buttons were made.
    FormKeys::setTabOrder({m_selectPlaceButton, m_placeTextfield, m_explainTextView, m_phraseButtons.at(0),
                           m_phraseButtons.at(1), m_phraseButtons.at(2), m_selectTimeButton, m_createCarppoolButton});

    m_ttDatepickerView = new TTDatepickerView(QRect(QPoint(), AppStyle::kDatePanelSize));
    m_ttDatepickerView->setDelegate(this);
    // Starts from an empty request; setRequest fills in the route later.
    m_request = {};
}

// The route: the button over the two place lines.
QWidget *CarpoolCreateViewController::buildPlacesButton()
{
    m_selectPlaceButton = new QPushButton(view());
    m_selectPlaceButton->setAccessibleName(QStringLiteral("选择起点和终点"));
    StyleRole::set(m_selectPlaceButton, StyleRole::FormRow);
    m_selectPlaceButton->setMinimumHeight(72);
    auto *places = new QVBoxLayout(m_selectPlaceButton);
    places->setContentsMargins(AppStyle::kRowMargins);
    m_fromLabel = rowLabel(kFromPrefix, m_selectPlaceButton);
    m_toLabel = rowLabel(kToPrefix, m_selectPlaceButton);
    for (QLabel *label : {m_fromLabel, m_toLabel}) {
        // Clicks on the place text pass through to the button beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        places->addWidget(label);
    }
    connect(m_selectPlaceButton, &QPushButton::clicked, this, &CarpoolCreateViewController::selectPlaceButtonPress);
    return m_selectPlaceButton;
}

QWidget *CarpoolCreateViewController::buildSeatsRow()
{
    auto *seats = new QHBoxLayout;
    m_placeTextfield = new QLineEdit;
    m_placeTextfield->setPlaceholderText(QStringLiteral("请输入空位数量"));
    m_placeTextfield->setMinimumHeight(AppStyle::kTouchTarget);
    StyleRole::set(m_placeTextfield, StyleRole::PlainField, StyleRole::Body);
    // This is only a hint to the on-screen keyboard; other typed text is still accepted, and
    // formError parses the value.
    m_placeTextfield->setInputMethodHints(Qt::ImhDigitsOnly);
    seats->addWidget(rowLabel(QStringLiteral("空位："), view()));
    seats->addWidget(m_placeTextfield, 1);
    return formRow(view(), seats);
}

// The remark, with the phrases a tap adds to it.
QWidget *CarpoolCreateViewController::buildRemarkRow()
{
    auto *remark = new QVBoxLayout;
    m_explainTextView = new QPlainTextEdit;
    m_explainTextView->setPlaceholderText(QStringLiteral("说明信息，最多20个字"));
    m_explainTextView->setFixedHeight(64);
    StyleRole::set(m_explainTextView, StyleRole::RemarkField, StyleRole::Body);
    connect(m_explainTextView, &QPlainTextEdit::textChanged, this, &CarpoolCreateViewController::textViewDidChange);
    remark->addWidget(m_explainTextView);
    auto *phrases = new QHBoxLayout;
    for (const QString &title : {QStringLiteral("免费搭乘"), QStringLiteral("费用AA"), QStringLiteral("油费分摊")}) {
        auto *button = new QPushButton(title, view());
        button->setMinimumHeight(AppStyle::kTouchTarget);
        StyleRole::set(button, StyleRole::OptionButton, StyleRole::Footnote);
        // The lambda passes the clicked button so its title can be appended.
        connect(button, &QPushButton::clicked, this, [this, button] { addeExplainButtonPress(button); });
        phrases->addWidget(button);
        m_phraseButtons.append(button);
    }
    remark->addLayout(phrases);
    return formRow(view(), remark);
}

QWidget *CarpoolCreateViewController::buildTimeButton()
{
    m_selectTimeButton = new QPushButton(view());
    m_selectTimeButton->setAccessibleName(QStringLiteral("选择出发时间"));
    m_selectTimeButton->setMinimumHeight(AppStyle::kTouchTarget + 8);
    StyleRole::set(m_selectTimeButton, StyleRole::FormRow);
    auto *time = new QHBoxLayout(m_selectTimeButton);
    time->setContentsMargins(AppStyle::kRowInset, 0, AppStyle::kRowInset, 0);
    auto *timeCaption = rowLabel(QStringLiteral("出发时间："), m_selectTimeButton);
    m_departTimeLabel = rowLabel(kDepartHint, m_selectTimeButton);
    for (QLabel *label : {timeCaption, m_departTimeLabel}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        time->addWidget(label);
    }
    time->addStretch(1);
    connect(m_selectTimeButton, &QPushButton::clicked, this, &CarpoolCreateViewController::selectTimeButtonPress);
    return m_selectTimeButton;
}

QLayout *CarpoolCreateViewController::buildCreateBar()
{
    m_createCarppoolButton = new QPushButton(QStringLiteral("发布拼车"), view());
    m_createCarppoolButton->setFixedHeight(AppStyle::kTouchTarget);
    StyleRole::set(m_createCarppoolButton, StyleRole::PrimaryButton, StyleRole::Headline);
    connect(m_createCarppoolButton, &QPushButton::clicked, this, &CarpoolCreateViewController::creatCarpoolButtonPress);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(AppStyle::kRowInset, 0, AppStyle::kRowInset, 0);
    bottom->addWidget(m_createCarppoolButton);
    return bottom;
}

void CarpoolCreateViewController::setRequest(const CarpoolAddRequestModel &request)
{
    m_request = request;
    // An empty place leaves the label equal to its prefix, which formError uses to detect a
    // missing route.
    m_fromLabel->setText(kFromPrefix + request.fromEdit);
    m_toLabel->setText(kToPrefix + request.toEdit);
}

void CarpoolCreateViewController::selectPlaceButtonPress()
{
    auto *select = new CarpoolSelectPlaceViewController;
    // The block may run after this controller is destroyed; the QPointer turns that call into
    // nothing.
    QPointer<CarpoolCreateViewController> self(this);
    select->setBlock([self](const CarpoolAddRequestModel &request) {
        if (self)
            self->setRequest(request);
    });
    navigationController()->pushViewController(select, true);
}

void CarpoolCreateViewController::selectTimeButtonPress()
{
    presentPopupView_animationType(navigationController(), m_ttDatepickerView, Fade);
}

void CarpoolCreateViewController::didSelectTime_formatDate(const QDateTime &date, const QString &formatDate)
{
    m_departTimeLabel->setText(formatDate);
    // The label no longer equals kDepartHint, which is how formError knows a time was chosen.
    m_departDate = date;
    dismissPopupViewControllerWithanimationType(navigationController(), Fade);
}

void CarpoolCreateViewController::didCancel()
{
    dismissPopupViewControllerWithanimationType(navigationController(), Fade);
}

void CarpoolCreateViewController::addeExplainButtonPress(QPushButton *sender)
{
    const QString text = m_explainTextView->toPlainText() + sender->text();
    // The phrase is added only if the whole text stays within the limit; otherwise the text is
    // left as it was and an error is shown.
    if (text.size() <= CarpoolRules::kRemarkLimit) {
        m_explainTextView->setPlainText(text);
        m_explainTextView->moveCursor(QTextCursor::End);
    } else {
        showErrorWithMessage(kRemarkTooLong);
    }
}

void CarpoolCreateViewController::textViewDidChange()
{
    const QString text = m_explainTextView->toPlainText();
    if (text.size() <= CarpoolRules::kRemarkLimit)
        return;
    // setPlainText emits textChanged again, and that call returns at the size check once the text
    // fits.
    m_explainTextView->setPlainText(CarpoolRules::cutRemark(text));
    m_explainTextView->moveCursor(QTextCursor::End);
}

// Reads an integer the way atoi does: it skips leading whitespace, takes an optional sign, then
// reads digits up to the first non-digit.
qint64 CarpoolCreateViewController::leadingInteger(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    constexpr qint64 cap = std::numeric_limits<qint32>::max();
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = std::min(cap, value * 10 + (text.at(i).unicode() - '0'));
    return negative ? -value : value;
}

QString CarpoolCreateViewController::formError() const
{
    // The route counts as missing only when both labels hold just their prefix; one chosen place
    // is enough to pass.
    if (m_fromLabel->text().size() == kFromPrefix.size() && m_toLabel->text().size() == kToPrefix.size())
        return QStringLiteral("请选择路线");
    if (m_placeTextfield->text().isEmpty())
        return QStringLiteral("请输入空位数量");
    // Only the leading number is compared, so "12 seats" counts as 12.
    if (leadingInteger(m_placeTextfield->text()) > CarpoolRules::kMaxSeats)
        return QStringLiteral("座位数不能大于999");
    const QString remark = m_explainTextView->toPlainText();
    if (remark.isEmpty())
        return QStringLiteral("请输入说明信息");
    if (remark.size() > CarpoolRules::kRemarkLimit)
        return kRemarkTooLong;
    if (m_departTimeLabel->text() == kDepartHint)
        return kDepartHint;
    // An empty string means every check passed. The checks run in the form's order, and only the
    // first failure is reported.
    return {};
}

void CarpoolCreateViewController::creatCarpoolButtonPress()
{
    // m_busy is set from a request's start until its reply, and it stays set after a call-car
    // order succeeds.
    if (m_busy)
        return;
    // The carpool exists already: only the question about a car is still open.
    if (m_hasCarpool) {
        showCreatedSheet();
        return;
    }
    const QString error = formError();
    if (!error.isEmpty()) {
        showErrorWithMessage(error);
        return;
    }
    commitToCreate();
}

void CarpoolCreateViewController::commitToCreate()
{
    // Fields are read at send time, and the seat count goes out as the typed text, not the parsed
    // number.
    m_request.departTime = m_departDate.toString(CarpoolRules::kTimeFormat);
    m_request.userMax = m_placeTextfield->text();
    m_request.content = m_explainTextView->toPlainText();
    m_request.spendTime = QStringLiteral("");
    m_carpoolDto->addWithRequest(m_request);
}

void CarpoolCreateViewController::modelDidStartLoad(TTModel *)
{
    // Both Dto objects land here, so one flag covers both requests.
    m_busy = true;
    showLoading();
}

void CarpoolCreateViewController::modelDidFinishLoad(TTModel *model)
{
    m_busy = false;
    hideLoading();
    if (model == m_carpoolDto)
        carpoolDtoFinished();
    else if (model == m_callcarDto)
        callcarDtoFinished();
}

void CarpoolCreateViewController::model_didFailLoadWithError(TTModel *, const TTError &error)
{
    m_busy = false;
    hideLoading();
    // The failure text for the error code is appended to the fixed prefix.
    showErrorWithMessage(QStringLiteral("请求失败联系管理员%1").arg(failureMessageForErrorCode(error.code)));
}

void CarpoolCreateViewController::carpoolDtoFinished()
{
    // Only the add call is expected from this Dto; any other tag is reported and its reply is not
    // used.
    if (m_carpoolDto->TAG() != CarpoolDto::Tag::carpoolAdd) {
        showErrorWithMessage(QStringLiteral("未知接口"));
        return;
    }
    const CarpoolAddResponseModel &reply = m_carpoolDto->carpoolAddResponseModel;
    if (reply.code != ReplyCode::success) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    m_carpool = reply.retData.carpool;
    // From now on, the create button reopens the sheet instead of sending another add.
    m_hasCarpool = true;
    showCreatedSheet();
}

void CarpoolCreateViewController::showCreatedSheet()
{
    // Returns while m_actionSheet is set, so sheets do not pile up.
    if (m_actionSheet)
        return;
    m_actionSheet = new ActionSheet(QStringLiteral("创建成功"), this, QStringLiteral("取消"), QString(),
                                    {kCallCarTitle, kHaveCarTitle});
    m_actionSheet->showInView(navigationController()->view());
}

void CarpoolCreateViewController::actionSheet_clickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex)
{
    // Buttons are matched by title, so every button except the call-car one, cancel included,
    // leads to leave.
    if (actionSheet->buttonTitleAtIndex(buttonIndex) == kCallCarTitle)
        createCallCarOrder();
    else
        leave();
}

void CarpoolCreateViewController::leave()
{
    // Without a callback, the screen stays open.
    if (!m_block)
        return;
    m_block();
    navigationController()->popViewController(true);
}

void CarpoolCreateViewController::createCallCarOrder()
{
    // The order needs the distance and the longitudes of both ends; if any of them is empty, the
    // request is not sent.
    if (m_carpool.distance.isEmpty() || m_carpool.fromLongitude.isEmpty() || m_carpool.toLongitude.isEmpty()) {
        showErrorWithMessage(QStringLiteral("地址信息不完整"));
        return;
    }
    CallCarCreateRequestModel form = CarpoolOrderForm::forCarpool(m_carpool);
    // Unlike the detail's order, this one carries the driver field, empty.
    form.driverId = QStringLiteral("");
    m_callcarDto->createWithRequest(form);
}

void CarpoolCreateViewController::callcarDtoFinished()
{
    // Replies to other calls on this Dto are ignored without a message.
    if (m_callcarDto->TAG() != CallcarDto::Tag::create)
        return;
    const CallcarCreateResponseModel &reply = m_callcarDto->callcarCreateResponseModel;
    if (reply.code != ReplyCode::success) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    showSuccessWithMessage(QStringLiteral("预约叫车订单创建成功"));
    const OrderModel order = reply.retData.callcarOrder;
    // Stays busy so that no further press acts while the success message shows and the new order
    // opens one second later.
    m_busy = true;
    // The order is captured by value for the delayed call.
    MainQueue::after(1.0, this, [this, order] { DrawerMenu::showNewOrder(this, order); });
}
