#pragma once

#include "core/model/TTModelDelegate.h"
#include "core/wire/CallCarCreateRequestModel.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CallcarDto;
#include "mobility/callcar/CallCarConfirmView.h"
class CommonViewController;
class QTimer;

// The last step every car order shares: the confirmation popup whose confirm button counts
// down from 8 once a second, the create call when the user confirms or the countdown runs
// out, and the hand-over of the new order to the home's drawer menu a second after success.
//
// An order is sent at most once per confirmation: confirm, cancel and the last tick each stop
// the countdown first, and while a create is in flight (or its order is being handed over)
// the owner's presses are to be ignored (isBusy). The countdown ends with the popup: when
// this object goes, the timer goes and a popup still shown is dismissed.
class CallCarOrderCreator : public QObject, public TTModelDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 kCountdownSeconds = 8;
    static constexpr double kTickSeconds = 1.0;
    static constexpr double kHandOverDelaySeconds = 1.0;
    static inline const QString kTitleFormat = QStringLiteral("确定订单 (%1)");

    struct Options
    {
        QString successMessage;
        bool showsLoading = true;
        bool darkensWhenPressed = false;
    };

    CallCarOrderCreator(CommonViewController *screen, Options options);
    ~CallCarOrderCreator() override;

    // The form to send, asked for at the moment of sending.
    void setFormProvider(std::function<CallCarCreateRequestModel()> provider) { m_formProvider = std::move(provider); }

    // The popup is up, an order is on its way, or a created order is being handed over.
    bool isBusy() const;
    // Fills the popup's place names, starts the countdown and shows the popup.
    void presentWithPlaces(const QString &from, const QString &to);

    void startTimerWithSecDefalut(qint64 seconds);
    void onTimer();
    void confirmButtonPressed();
    void cancelButtonPressed();
    // Sends the form once; ignored while an order is on its way.
    void commitToCreate();

    CallCarConfirmView *confirmPopView() const { return m_confirmPopView; }
    QTimer *timer() const { return m_timer; }

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

signals:
    // A created order has been handed to the drawer menu.
    void handedOver();

private:
    void stopTimer();
    void dismissPopup();
    void showTitle();

    QPointer<CommonViewController> m_screen;
    Options m_options;
    std::function<CallCarCreateRequestModel()> m_formProvider;
    CallcarDto *m_callcarDto;
    QPointer<CallCarConfirmView> m_confirmPopView;
    QTimer *m_timer = nullptr;
    qint64 m_coutDown = 0;
    bool m_popupShown = false;
    bool m_creating = false;
};
