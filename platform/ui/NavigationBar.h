#pragma once

#include "platform/ui/NavigationItem.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class QLabel;
class BarButtonItem;

// The bar at the top of a navigation stack: the top screen's title between its left and right
// items, or a back item when the screen has no left item of its own. Titles are plain text.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    // Process-wide defaults, read by every bar made afterwards (the start-up sets the brand colours).
    struct Appearance
    {
        QColor barTintColor;
        QColor tintColor;
        QColor titleColor;
        // The back item shows its arrow alone, its title moved out of sight.
        bool backButtonTitleHidden = false;
    };
    static Appearance &appearance();

    explicit NavigationBar(QWidget *parent = nullptr);

    QColor barTintColor() const { return m_barTint; }
    // Colour of the items' titles and images.
    void setTintColor(const QColor &color);

    // Shows `item`; a non-empty backTitle adds a back item when the item has no left item.
    void setItem(NavigationItem *item, const QString &backTitle);

    QLabel *titleLabel() const { return m_title; }
    // The buttons now shown; null when there is none. The left one may be the back item.
    QAbstractButton *leftButton() const { return m_leftButton; }
    QAbstractButton *rightButton() const { return m_rightButton; }
    // The bar's own back item while it shows one (a pushed screen without a left item).
    QAbstractButton *backButton() const { return m_leftIsBack ? m_leftButton : nullptr; }

signals:
    void backTapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void relayout();
    QAbstractButton *makeButton(BarButtonItem *item);

    QColor m_barTint;
    QColor m_tint;
    QPointer<NavigationItem> m_item;
    QString m_backTitle;
    QLabel *m_title;
    QPointer<QAbstractButton> m_leftButton;
    QPointer<QAbstractButton> m_rightButton;
    bool m_leftIsBack = false;
};

// Makes the button a bar shows for an item and keeps it in step with the item. The bar holds
// the phone's sheet (PhoneSheet) that the button takes its look from.
namespace BarButton {
QAbstractButton *make(BarButtonItem *item, const QColor &tint, QWidget *parent);
} // namespace BarButton
