#include "platform/ui/AlertView.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *plainLabel(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Color::css(PhoneLook::kBlack)));
    return label;
}

// Adds to a button's own look: the panel's rounded corners that the button sits in, and the
// hairline on its right when another button stands beside it.
QAbstractButton *shaped(QAbstractButton *button, bool roundLeft, bool roundRight, bool lineOnRight)
{
    const QString radius = QString::number(AlertView::kCornerRadius) + QStringLiteral("px");
    QString rules;
    if (roundLeft)
        rules += QStringLiteral(" border-bottom-left-radius: ") + radius + QLatin1Char(';');
    if (roundRight)
        rules += QStringLiteral(" border-bottom-right-radius: ") + radius + QLatin1Char(';');
    if (lineOnRight)
        rules +=
            QStringLiteral(" border-right: 1px solid ") + Color::css(PhoneLook::kDialogHairline) + QLatin1Char(';');
    button->setStyleSheet(button->styleSheet() + QStringLiteral(" QPushButton {") + rules + QStringLiteral(" }"));
    return button;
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
    panel->setStyleSheet(QStringLiteral("#alertPanel { background: %1; border-radius: %2px; }")
                             .arg(Color::css(PhoneLook::kWhite))
                             .arg(kCornerRadius));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 18, 0, 0);
    column->setSpacing(6);
    if (!m_title.isEmpty()) {
        auto *title = plainLabel(m_title, 17, true, panel);
        title->setObjectName(QStringLiteral("title"));
        column->addWidget(title);
    }
    if (!m_message.isEmpty()) {
        auto *message = plainLabel(m_message, 13, false, panel);
        message->setObjectName(QStringLiteral("message"));
        column->addWidget(message);
    }
    column->addSpacing(12);
    const int count = numberOfButtons();
    if (count == 2) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(shaped(makeButton(0, panel), true, false, true));
        row->addWidget(shaped(makeButton(1, panel), false, true, false));
        column->addLayout(row);
    } else {
        // Stacked: the other buttons first, cancel last; the last one rounds the bottom.
        QList<int> order;
        for (int i = 0; i < count; ++i) {
            if (i != cancelButtonIndex())
                order.append(i);
        }
        if (cancelButtonIndex() >= 0)
            order.append(cancelButtonIndex());
        for (int i : order) {
            QAbstractButton *button = makeButton(i, panel);
            if (i == order.last())
                shaped(button, true, true, false);
            column->addWidget(button);
        }
    }
    for (QLabel *label : panel->findChildren<QLabel *>())
        label->setContentsMargins(16, 0, 16, 0);
    panel->setFixedWidth(kWidth);
    panel->adjustSize();
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

AlertViewDelegate *AlertView::delegateInterface() const
{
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
