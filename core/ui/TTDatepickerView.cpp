/*
 * A white panel with a title, a DatePicker and two buttons. The confirm button hands the delegate
 * the picked date and its "yyyy-MM-dd HH:mm" text; the cancel button only tells it. layoutParts
 * places every part by hand for the current size and runs on each resize.
 */
#include "core/ui/TTDatepickerView.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "platform/ui/DatePicker.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kMargin = AppStyle::kPanelMargin;
constexpr int kButtonGap = AppStyle::kPanelButtonGap;
constexpr int kButtonHeight = AppStyle::kTouchTarget;
constexpr int kTitleWidth = 94;
constexpr int kTitleHeight = 21;
const char *const kFormat = "yyyy-MM-dd HH:mm";
} // namespace

TTDatepickerView::TTDatepickerView(QWidget *parent) : QWidget(parent)
{
    initialization();
}

TTDatepickerView::TTDatepickerView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    initialization();
    // Laying out here places the parts for the given frame at once, without waiting for a resize
    // event.
    setGeometry(frame);
    layoutParts();
}

void TTDatepickerView::initialization()
{
    m_titleLabel = new QLabel(QStringLiteral("选择时间"), this);
    // Plain text keeps the title from being read as rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);

    m_datePicker = new DatePicker(this);

    m_cancelButton = new QPushButton(UIViewController_TTPopupView::kCancelTitle, this);
    StyleRole::set(m_cancelButton, StyleRole::PopupMutedButton, StyleRole::Large);
    m_confirmButton = new QPushButton(QStringLiteral("设置"), this);
    StyleRole::set(m_confirmButton, StyleRole::PopupButton, StyleRole::Callout);
    connect(m_confirmButton, &QPushButton::clicked, this, &TTDatepickerView::confirmButtonPress);
    connect(m_cancelButton, &QPushButton::clicked, this, &TTDatepickerView::cancelButtonPress);

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    setPalette(palette);
}

void TTDatepickerView::setDelegate(TTDatepickerDelegate *delegate)
{
    m_delegate = delegate;
    // A delegate that is also a QObject is tracked by a guarded pointer, so calls stop once it is
    // destroyed. A delegate that is not a QObject cannot be tracked and must outlive the view.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject;
}

TTDatepickerDelegate *TTDatepickerView::liveDelegate() const
{
    // The delegate was an object and has been destroyed, so nothing is called.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void TTDatepickerView::confirmButtonPress()
{
    TTDatepickerDelegate *delegate = liveDelegate();
    if (!delegate)
        return;
    const QDateTime date = m_datePicker->date();
    // The delegate receives the same date twice: as a value and as text in kFormat.
    delegate->didSelectTime_formatDate(date, date.toString(QLatin1String(kFormat)));
}

void TTDatepickerView::cancelButtonPress()
{
    if (TTDatepickerDelegate *delegate = liveDelegate())
        delegate->didCancel();
}

void TTDatepickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// The panel's constraints, resolved for its current size.
void TTDatepickerView::layoutParts()
{
    const int w = width();
    const int h = height();
    m_titleLabel->setGeometry((w - kTitleWidth) / 2, kMargin, kTitleWidth, kTitleHeight);
    // Two equal buttons share the width left after both margins and the gap. With w = 375, a
    // margin of 20 and a gap of 15, each is (375 − 40 − 15) / 2 = 160. Integer division drops any
    // odd pixel.
    const int buttonWidth = (w - 2 * kMargin - kButtonGap) / 2;
    const int buttonTop = h - kMargin - kButtonHeight;
    // Confirm sits on the left and cancel on the right, both on the bottom margin.
    m_confirmButton->setGeometry(kMargin, buttonTop, buttonWidth, kButtonHeight);
    m_cancelButton->setGeometry(kMargin + buttonWidth + kButtonGap, buttonTop, buttonWidth, kButtonHeight);
    const int pickerTop = kMargin + kTitleHeight;
    // The picker spans the full width, from just under the title down to the top of the buttons.
    m_datePicker->setGeometry(0, pickerTop, w, buttonTop - pickerTop);
}
