/*
 * Fills a ButtonDialog with an action sheet's titles and lays them out as a panel that slides up
 * from the window's bottom edge. The order of the addTitle calls in the constructor fixes each
 * button's index, and presses reach the delegate through notifyClicked.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/Animation.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"

#include <QLabel>
#include <QVBoxLayout>

ActionSheet::ActionSheet(const QString &title, QObject *delegate, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles)
    : m_title(title), m_delegate(delegate)
{
    // Tested with isNull, not isEmpty, so an empty but given title still gets a button.
    if (!destructiveButtonTitle.isNull())
        m_destructiveIndex = addTitle(destructiveButtonTitle);
    for (const QString &other : otherButtonTitles)
        addTitle(other);
    if (!cancelButtonTitle.isNull())
        setCancelIndex(addTitle(cancelButtonTitle));
}

void ActionSheet::showInView(QWidget *view)
{
    showOver(view);
}

void ActionSheet::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("sheetPanel"));
    PhoneSheet::set(panel, PhoneSheet::SheetPanel);
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(panel);
    const int margin = PhoneLook::kSheetMargin;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    if (!m_title.isEmpty()) {
        auto *title = new QLabel(panel);
        title->setTextFormat(Qt::PlainText);
        title->setText(m_title);
        title->setAlignment(Qt::AlignCenter);
        title->setFixedHeight(PhoneLook::kDialogButtonHeight);
        PhoneSheet::set(title, PhoneSheet::SheetTitle);
        column->addWidget(title);
    }
    // Cancel is skipped here so that it always sits last, below a gap of one margin, whatever its
    // index.
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i == cancelButtonIndex())
            continue;
        column->addWidget(
            makeButton(i, panel, i == m_destructiveIndex ? PhoneSheet::DestructiveButton : PhoneSheet::DialogButton));
    }
    if (cancelButtonIndex() >= 0) {
        column->addSpacing(margin);
        column->addWidget(makeButton(cancelButtonIndex(), panel));
    }
    panel->setFixedWidth(width());
    panel->adjustSize();
    // The panel comes to rest flush with the bottom; the animation starts one panel height lower,
    // just off the bottom edge.
    const QRect target(0, height() - panel->height(), width(), panel->height());
    auto *anim = new ViewAnimation(panel, kSlideSeconds, QEasingCurve::OutCubic);
    anim->animate(panel, "geometry", target.translated(0, panel->height()), target);
    anim->start();
}

void ActionSheet::notifyClicked(int index)
{
    // The delegate is held weakly and checked by dynamic_cast on each press, so a deleted
    // delegate, or one lacking the interface, is simply not told.
    if (auto *d = dynamic_cast<ActionSheetDelegate *>(m_delegate.data()))
        d->actionSheet_clickedButtonAtIndex(this, index);
}
