/*
 * Holds a screen's bar title and its left and right items, and emits changed for every real
 * change, including any change of an item it holds.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

void NavigationItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    replace(m_left, item);
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    replace(m_right, item);
}

void NavigationItem::replace(QPointer<BarButtonItem> &slot, BarButtonItem *item)
{
    // Setting the same item again does nothing. The old item is deleted later, and the new one is
    // adopted with its changes forwarded.
    if (slot == item)
        return;
    if (slot)
        slot->deleteLater();
    slot = item;
    if (item) {
        item->setParent(this);
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed);
    }
    emit changed();
}
