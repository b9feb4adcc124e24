#pragma once

#include "core/wire/OrderModel.h"
#include "platform/ui/TableViewCell.h"

class QLabel;

// A row of the order list: number, status (with the badge of an order that expired without a
// driver), start and end, distance, creation time and the badge of a booked order.
class OrderListCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 88;
    static inline const QString kReuseIdentifier = QStringLiteral("OrderListCell");

    explicit OrderListCell(QWidget *parent = nullptr);
    void setOrderModel(const OrderModel &order);

    QLabel *orderIdLabel() const { return m_orderIdLabel; }
    QLabel *orderStatusLabel() const { return m_orderStatusLabel; }
    QLabel *appointImageView() const { return m_appointImageView; }
    QLabel *expireImageView() const { return m_expireImageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_orderIdLabel;
    QLabel *m_orderStatusLabel;
    QLabel *m_fromLabel;
    QLabel *m_toLabel;
    QLabel *m_distance;
    QLabel *m_appointImageView;
    QLabel *m_expireImageView;
    QLabel *m_createTimeLabel;
    QLabel *m_fromMark;
    QLabel *m_toMark;
};
