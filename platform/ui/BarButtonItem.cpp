/*
 * Holds what a bar draws for one button and relays its taps: each setter stores its value and
 * emits changed() so the bar's widget can follow, and trigger() turns a tap into triggered() only
 * while the item is enabled.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Images.h"

BarButtonItem::BarButtonItem(const QString &title, QObject *parent) : QObject(parent), m_title(title) {}

BarButtonItem::BarButtonItem(const QPixmap &image, QObject *parent) : QObject(parent), m_image(image) {}

BarButtonItem *BarButtonItem::withImageNamed(const QString &name, const QString &accessibilityLabel, QObject *parent)
{
    auto *item = new BarButtonItem(Images::named(name), parent);
    // The resource name is also the object name, so the item can be looked up by it.
    item->setObjectName(name);
    item->setAccessibilityLabel(accessibilityLabel);
    return item;
}

BarButtonItem *BarButtonItem::flexibleSpace(QObject *parent)
{
    auto *item = new BarButtonItem(QString(), parent);
    // A flexible space has no title or image; only this flag marks it.
    item->m_flexible = true;
    return item;
}

BarButtonItem *BarButtonItem::onTriggered(QObject *context, std::function<void()> action)
{
    // Qt drops the connection when either the item or `context` is destroyed; returning this
    // allows chaining.
    connect(this, &BarButtonItem::triggered, context, std::move(action));
    return this;
}

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    // Emitted even when the value is the same.
    emit changed();
}

void BarButtonItem::setAccessibilityLabel(const QString &label)
{
    m_accessibilityLabel = label;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    m_tint = color;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::trigger()
{
    // A disabled item ignores the tap.
    if (m_enabled)
        emit triggered();
}
