/*
 * Runs the call-now screen, whose bar has two buttons. One opens the shared confirmation; the
 * other skips it and pushes a driver chooser carrying the filled form. Both paths stop while the
 * creator is busy and take the places first. The form lives in m_request and is rebuilt each time
 * from the places taken last, with the now order type and an empty start time.
 */
#include "mobility/callcar/CallCarNowViewController.h"

#include "core/wire/OrderModel.h"
#include "mobility/callcar/SelectDriverViewController.h"
#include "mobility/map/CommonSelectMapView.h"
#include "platform/ui/NavigationController.h"

#include <QPushButton>

// The options give the success toast, show loading, and keep the confirm button steady when
// pressed.
CallCarNowViewController::CallCarNowViewController(QObject *parent)
    : CallCarPlacesScreen(CommonSelectMapView::MapTypeCallNow, {QStringLiteral("叫车订单创建成功"), true, false},
                          parent)
{}

void CallCarNowViewController::viewDidLoad()
{
    CallCarPlacesScreen::viewDidLoad();
    setTitle(QStringLiteral("叫车"));
}

QList<QPushButton *> CallCarNowViewController::makeBarButtons(QWidget *bar)
{
    m_callCarButton = makeRedButton(QStringLiteral("叫车"), bar);
    connect(m_callCarButton, &QPushButton::clicked, this, &CallCarNowViewController::callCarButtonPressed);
    m_seatCustomButton = makeRedButton(QStringLiteral("坐他的车"), bar);
    connect(m_seatCustomButton, &QPushButton::clicked, this, &CallCarNowViewController::sitHisCar);
    return {m_callCarButton, m_seatCustomButton};
}

void CallCarNowViewController::callCarButtonPressed()
{
    if (creator()->isBusy() || !takePlaces())
        return;
    creator()->presentWithPlaces(fromPoinfo().name(), toPoinfo().name());
}

void CallCarNowViewController::sitHisCar()
{
    if (creator()->isBusy() || !takePlaces())
        return;
    // The form is rebuilt before the chooser is made, so it carries the places just taken.
    getCallCarRequest();
    auto *chooser = new SelectDriverViewController;
    chooser->setRequest(m_request);
    navigationController()->pushViewController(chooser, true);
}

void CallCarNowViewController::getCallCarRequest()
{
    fillPlaces(m_request);
    m_request.orderType = OrderModel::kOrderTypeNow;
    m_request.startTime = QStringLiteral("");
}

// Refills m_request before returning it, so the confirmation sends the same form the driver path
// uses, built from the places taken at the last press.
CallCarCreateRequestModel CallCarNowViewController::orderForm()
{
    getCallCarRequest();
    return m_request;
}
