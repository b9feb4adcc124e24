#pragma once

#include "mobility/callcar/CallCarPlacesScreen.h"

// Books a car for a chosen departure time (order type "2").
class CallCarAppointViewController : public CallCarPlacesScreen
{
    Q_OBJECT
public:
    static inline const QString kTimeMissing = QStringLiteral("请选择时间");

    explicit CallCarAppointViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    void callCarButtonPressed();
    // True when a departure time has been picked.
    bool checdTimeValid() const;

protected:
    QList<QPushButton *> makeBarButtons(QWidget *bar) override;
    CallCarCreateRequestModel orderForm() override;

private:
    QPushButton *m_callcarButton = nullptr;
};
