#pragma once

#include "mobility/callcar/CallCarPlacesScreen.h"

// Orders a car now (order type "1"), or first picks a driver ("坐他的车").
class CallCarNowViewController : public CallCarPlacesScreen
{
    Q_OBJECT
public:
    explicit CallCarNowViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    void callCarButtonPressed();
    void sitHisCar();
    // Fills `request` as a call-now order from the places taken last.
    void getCallCarRequest();

    const CallCarCreateRequestModel &request() const { return m_request; }
    QPushButton *callCarButton() const { return m_callCarButton; }
    QPushButton *seatCustomButton() const { return m_seatCustomButton; }

protected:
    QList<QPushButton *> makeBarButtons(QWidget *bar) override;
    CallCarCreateRequestModel orderForm() override;

private:
    QPushButton *m_callCarButton = nullptr;
    QPushButton *m_seatCustomButton = nullptr;
    CallCarCreateRequestModel m_request;
};
