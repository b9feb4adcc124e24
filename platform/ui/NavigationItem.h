#pragma once

#include "platform/ui/BarButtonItem.h"

#include <QObject>
#include <QPointer>

// What a screen shows in the navigation bar while it is on top: title and left and right
// items. The item owns the bar items set on it; a replaced item is deleted.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // Without a left item a pushed screen gets the bar's back item.
    BarButtonItem *leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(BarButtonItem *item);
    BarButtonItem *rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(BarButtonItem *item);

signals:
    void changed();

private:
    void replace(QPointer<BarButtonItem> &slot, BarButtonItem *item);

    QString m_title;
    QPointer<BarButtonItem> m_left;
    QPointer<BarButtonItem> m_right;
};
