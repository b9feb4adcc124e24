/*
 * Runs the booking screen for a later departure. On top of the shared place screen it adds one
 * call button and refuses to open the confirmation until a departure time has been picked in the
 * map view. The form it sends has the booked order type and carries that picked moment as its
 * start time.
 */
#include "mobility/callcar/CallCarAppointViewController.h"

#include "core/wire/OrderModel.h"
#include "mobility/map/CommonSelectMapView.h"

#include <QPushButton>

// The options give the success toast, show loading, and make the confirm button darken when
// pressed.
CallCarAppointViewController::CallCarAppointViewController(QObject *parent)
    : CallCarPlacesScreen(CommonSelectMapView::MapTypeAppoint, {QStringLiteral("预约叫车订单创建成功"), true, true},
                          parent)
{}

void CallCarAppointViewController::viewDidLoad()
{
    CallCarPlacesScreen::viewDidLoad();
    setTitle(QStringLiteral("预约用车"));
}

QList<QPushButton *> CallCarAppointViewController::makeBarButtons(QWidget *bar)
{
    m_callcarButton = makeRedButton(QStringLiteral("叫车"), bar);
    connect(m_callcarButton, &QPushButton::clicked, this, &CallCarAppointViewController::callCarButtonPressed);
    return {m_callcarButton};
}

bool CallCarAppointViewController::checdTimeValid() const
{
    return selectMapView()->appointDate().isValid();
}

void CallCarAppointViewController::callCarButtonPressed()
{
    // Checks run in a fixed order: a busy creator first, then taking the places (which shows its
    // own toast), then the time. A missing place is therefore reported before a missing time.
    if (creator()->isBusy() || !takePlaces())
        return;
    if (!checdTimeValid()) {
        showErrorWithMessage(kTimeMissing);
        return;
    }
    creator()->presentWithPlaces(fromPoinfo().name(), toPoinfo().name());
}

CallCarCreateRequestModel CallCarAppointViewController::orderForm()
{
    CallCarCreateRequestModel request;
    fillPlaces(request);
    request.orderType = OrderModel::kOrderTypeBooked;
    // Fourteen digits from year to second, so a pick at 9:05:07 ends the text with 090507.
    request.startTime = selectMapView()->appointDate().toString(QStringLiteral("yyyyMMddHHmmss"));
    return request;
}
