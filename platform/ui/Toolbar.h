#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class BarButtonItem;

// The bar at the bottom of a navigation stack, showing the top screen's toolbar items in a
// row; flexible spaces share the free width.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget *parent = nullptr);

    void setItems(const QList<BarButtonItem *> &items);
    QAbstractButton *buttonForItem(BarButtonItem *item) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QHash<BarButtonItem *, QPointer<QAbstractButton>> m_buttons;
};
