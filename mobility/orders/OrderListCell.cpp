/*
 * Draws one row of the order list. The constructor makes the labels and the two hidden badges
 * once, setOrderModel fills them for each order the cell is reused for, and resizeEvent places
 * them by the cell's width.
 */
#include "mobility/orders/OrderListCell.h"

#include "core/ui/AppStyle.h"
#include "core/ui/CellLabels.h"
#include "core/wire/OrderModel.h"
#include "mobility/orders/OrderTexts.h"

#include <QLabel>

OrderListCell::OrderListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    m_orderIdLabel = CellLabels::text(this, StyleRole::TertiaryText, StyleRole::Small);
    m_orderStatusLabel =
        CellLabels::text(this, StyleRole::AccentText, StyleRole::Footnote, Qt::AlignRight | Qt::AlignVCenter);
    m_fromMark = CellLabels::image(this, QStringLiteral("ic_baidumap_start"), QSize(14, 14));
    m_toMark = CellLabels::image(this, QStringLiteral("ic_baidumap_destination"), QSize(14, 14));
    m_fromLabel = CellLabels::text(this, StyleRole::Text, StyleRole::Body);
    m_toLabel = CellLabels::text(this, StyleRole::Text, StyleRole::Body);
    m_distance = CellLabels::text(this, StyleRole::TertiaryText, StyleRole::Small);
    m_createTimeLabel =
        CellLabels::text(this, StyleRole::TertiaryText, StyleRole::Small, Qt::AlignRight | Qt::AlignVCenter);
    m_appointImageView = CellLabels::image(this, QStringLiteral("badge_appoint"), QSize(30, 30));
    m_expireImageView = CellLabels::image(this, QStringLiteral("badge_expire"), QSize(30, 30));
    m_appointImageView->hide();
    m_expireImageView->hide();
}

void OrderListCell::setOrderModel(const OrderModel &order)
{
    m_orderIdLabel->setText(QStringLiteral("订单号: %1").arg(order.orderId));
    m_orderStatusLabel->setText(OrderTexts::listStatus(order));
    // Both badges are set on every call, so a reused cell never keeps the last order's badge.
    m_expireImageView->setVisible(order.status == OrderTexts::kExpired);
    m_fromLabel->setText(order.fromEdited);
    m_toLabel->setText(order.to);
    // The value is divided by 1000 and shown to one decimal: "12300" gives 距离 12.3公里. Text that
    // isn't a number reads as 0, giving 0.0.
    m_distance->setText(QString::asprintf("距离 %0.1f公里", order.distance.toDouble() / 1000));
    m_createTimeLabel->setText(OrderTexts::listCreateTime(order.createTime));
    m_appointImageView->setVisible(order.orderType == OrderModel::kOrderTypeBooked);
}

void OrderListCell::resizeEvent(QResizeEvent *event)
{
    // The base class runs first, then the layout follows the new width.
    TableViewCell::resizeEvent(event);
    const int w = width();
    m_orderIdLabel->setGeometry(AppStyle::kRowInset, 6, w - 110, 20);
    // Right-aligned, 88 wide, ending one row inset from the right edge.
    m_orderStatusLabel->setGeometry(w - AppStyle::kRowInset - 88, 6, 88, 20);
    // Each mark sits 20 pixels left of its place name, and the two rows are 22 pixels apart.
    m_fromMark->move(12, 32);
    m_fromLabel->setGeometry(32, 28, w - 80, 22);
    m_toMark->move(12, 54);
    m_toLabel->setGeometry(32, 50, w - 80, 22);
    m_distance->setGeometry(AppStyle::kRowInset, 68, 140, 18);
    m_createTimeLabel->setGeometry(w - AppStyle::kRowInset - 148, 68, 148, 18);
    m_appointImageView->move(w - 42, 30);
    // Both badges are 30 wide: the expire badge ends at w - 46, 4 pixels left of the booked badge.
    m_expireImageView->move(w - 76, 30);
}
