/*
 * Builds a centred alert panel for ButtonDialog: an optional bold title and a message as wrapped
 * plain text, then the buttons, side by side when there are exactly two and stacked otherwise. The
 * constructor adds cancel first, so when given it is index 0, and the others follow in order. The
 * delegate is held weakly and looked up through dynamic_cast on each click and dismissal.
 * visibleAlertViews picks the alerts out of all visible dialogs.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *plainLabel(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Plain text keeps a title or message from being read as rich-text markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    PhoneSheet::set(label, PhoneSheet::AlertText);
    return label;
}
} // namespace

AlertView::AlertView(const QString &title, const QString &message, QObject *delegate, const QString &cancelButtonTitle,
                     const QStringList &otherButtonTitles)
    : m_title(title), m_message(message), m_delegate(delegate)
{
    setWaitsForToasts(true);
    if (!cancelButtonTitle.isNull())
        setCancelIndex(addTitle(cancelButtonTitle));
    for (const QString &other : otherButtonTitles)
        addTitle(other);
}

void AlertView::show()
{
    showOver(nullptr);
}

QList<AlertView *> AlertView::visibleAlertViews()
{
    QList<AlertView *> out;
    // qobject_cast passes over action sheets and any other kind of dialog.
    for (ButtonDialog *d : visibleDialogs()) {
        if (auto *alert = qobject_cast<AlertView *>(d))
            out.append(alert);
    }
    return out;
}

void AlertView::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("alertPanel"));
    PhoneSheet::set(panel, PhoneSheet::AlertPanel);
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, PhoneLook::kAlertTopPadding, 0, 0);
    column->setSpacing(PhoneLook::kAlertTextSpacing);
    if (!m_title.isEmpty()) {
        auto *title = plainLabel(m_title, PhoneLook::kAlertTitleFontPixels, true, panel);
        title->setObjectName(QStringLiteral("title"));
        column->addWidget(title);
    }
    if (!m_message.isEmpty()) {
        auto *message = plainLabel(m_message, PhoneLook::kAlertMessageFontPixels, false, panel);
        message->setObjectName(QStringLiteral("message"));
        column->addWidget(message);
    }
    column->addSpacing(PhoneLook::kAlertTextBottomPadding);
    const int count = numberOfButtons();
    // With two buttons the order is index order, so a given cancel sits on the left.
    if (count == 2) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(makeButton(0, panel, PhoneSheet::AlertLeftButton));
        row->addWidget(makeButton(1, panel, PhoneSheet::AlertRightButton));
        column->addLayout(row);
    } else {
        // Stacked: the other buttons first, cancel last; the last one rounds the bottom.
        QList<int> order;
        for (int i = 0; i < count; ++i) {
            if (i != cancelButtonIndex())
                order.append(i);
        }
        // Moving cancel to the end makes it the last button, the one that rounds the bottom,
        // whenever it exists.
        if (cancelButtonIndex() >= 0)
            order.append(cancelButtonIndex());
        for (int i : order)
            column->addWidget(
                makeButton(i, panel, i == order.last() ? PhoneSheet::AlertBottomButton : PhoneSheet::DialogButton));
    }
    // Run after both labels exist, so the side inset reaches the title and the message alike.
    for (QLabel *label : panel->findChildren<QLabel *>())
        label->setContentsMargins(PhoneLook::kAlertTextInset, 0, PhoneLook::kAlertTextInset, 0);
    panel->setFixedWidth(PhoneLook::kAlertWidth);
    panel->adjustSize();
    // Centred in the overlay: for example, an overlay 400 wide and a panel 270 wide give x = 65.
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

AlertViewDelegate *AlertView::delegateInterface() const
{
    // Null when there is no delegate, when it has been deleted, or when it does not implement
    // AlertViewDelegate.
    return dynamic_cast<AlertViewDelegate *>(m_delegate.data());
}

void AlertView::notifyClicked(int index)
{
    if (AlertViewDelegate *d = delegateInterface())
        d->alertView_clickedButtonAtIndex(this, index);
}

void AlertView::notifyDismissed(int index)
{
    if (AlertViewDelegate *d = delegateInterface())
        d->alertView_didDismissWithButtonIndex(this, index);
}
