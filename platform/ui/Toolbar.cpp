/*
 * Lays out bar buttons in one horizontal row with bar-sized margins and spacing. It paints the bar
 * background with a one-pixel line along the top. setItems rebuilds the row from scratch and
 * records each item's button for buttonForItem.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/ScreenSize.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

Toolbar::Toolbar(QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(PhoneLook::kBarMargin, 0, PhoneLook::kBarMargin, 0);
    m_layout->setSpacing(PhoneLook::kBarMargin);
    PhoneSheet::install(this);
    resize(ScreenSize::kWidth, PhoneLook::kBarHeight);
}

void Toolbar::setItems(const QList<BarButtonItem *> &items)
{
    // Deletes every old entry and its widget before rebuilding. Stretch entries have no widget,
    // and deleting null does nothing.
    while (QLayoutItem *entry = m_layout->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
    m_buttons.clear();
    for (BarButtonItem *item : items) {
        if (item->isFlexibleSpace()) {
            // Each flexible space has stretch 1, so several share the free width equally.
            m_layout->addStretch(1);
            continue;
        }
        QAbstractButton *button = BarButton::make(item, Color::fromRGB(PhoneLook::kTint), this);
        m_layout->addWidget(button);
        m_buttons.insert(item, button);
    }
}

QAbstractButton *Toolbar::buttonForItem(BarButtonItem *item) const
{
    // Unknown items, and buttons that have since been destroyed, give null through the QPointer.
    return m_buttons.value(item);
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color::fromRGB(PhoneLook::kBarBackground));
    painter.setPen(Color::fromRGB(PhoneLook::kBarLine));
    painter.drawLine(0, 0, width(), 0);
}
