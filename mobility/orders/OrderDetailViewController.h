#pragma once

#include "core/ui/CommonViewController.h"
#include "core/wire/OrderModel.h"
#include "platform/ui/AlertView.h"

#include <QDateTime>
#include <QPointer>

class OrderDto;
class QLabel;
class QPushButton;
class QScrollArea;
class TTRatingbar;

// "订单详情": one order, and what the user can do with it at its stage: cancel it while no
// driver has taken it, and once one has, call the driver, complain and rate the ride (for
// 180000 seconds after the departure time).
class OrderDetailViewController : public CommonViewController, public AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kContentHeight = 530;
    static constexpr qint64 kAppraisalWindowSeconds = 180000;
    static inline const QString kWaitingText = QStringLiteral("司机还未接单，请耐心等待");
    static inline const QString kClosedText = QStringLiteral("交易已关闭");

    explicit OrderDetailViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    void setOrderModel(const OrderModel &order) { m_orderModel = order; }
    const OrderModel &orderModel() const { return m_orderModel; }
    const OrderModel &newOrderModel() const { return m_newOrderModel; }

    void cancelButtonPressed();
    void phoneButtonPress();
    void complainButtonPressed();
    void appraiseButtonPressed();
    void alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    // Whether an order that started at `startTime` may still be rated at `now`.
    static bool isAppraisalOpen(const QString &startTime, const QDateTime &now);

    QWidget *detailSecondView() const { return m_detailSecondView; }
    QLabel *orderNumLabel() const { return m_orderNumLabel; }
    QLabel *orderStatusLabel() const { return m_orderStatusLabel; }
    QLabel *driverNameLabel() const { return m_driverNameLabel; }
    TTRatingbar *driverRatingBar() const { return m_driverRatingBar; }
    QLabel *driverOrderNumLabel() const { return m_driverOrderNumLabel; }
    TTRatingbar *myScoreRatingBar() const { return m_myScoreRatingBar; }
    QPushButton *evaluateButton() const { return m_evaluateButton; }
    QPushButton *phoneButton() const { return m_phoneButton; }
    QPushButton *complainButton() const { return m_complainButton; }

private:
    void initData();
    void initView() override;
    void updateView();
    void buildDriverPart();
    // The appraisal button works while the order may be rated and a star is lit.
    void updateEvaluateButton();
    void loadAgain();

    QScrollArea *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    OrderDto *m_orderDto;
    QString m_phoneNo;
    OrderModel m_newOrderModel;
    OrderModel m_orderModel;
    QPointer<AlertView> m_cancelAlert;
    bool m_appraisalOpen = false;

    QWidget *m_detailFirstView = nullptr;
    QWidget *m_detailSecondView = nullptr;
    QLabel *m_scheduleImageView = nullptr;
    QLabel *m_orderNumLabel = nullptr;
    QLabel *m_createDateLabel = nullptr;
    QLabel *m_scheduleDateLabel = nullptr;
    QLabel *m_fromPlaceLabel = nullptr;
    QLabel *m_toPlaceLabel = nullptr;
    QLabel *m_orderStatusLabel = nullptr;
    QLabel *m_driverNameLabel = nullptr;
    TTRatingbar *m_driverRatingBar = nullptr;
    QLabel *m_driverOrderNumLabel = nullptr;
    QLabel *m_headerImageView = nullptr;
    TTRatingbar *m_myScoreRatingBar = nullptr;
    QPushButton *m_evaluateButton = nullptr;
    QPushButton *m_phoneButton = nullptr;
    QPushButton *m_complainButton = nullptr;
};
