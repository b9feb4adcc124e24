/*
 * Turns a carpool into a request to call a car by copying its route, departure time, seat count
 * and id into the request field by field. Anything the carpool does not supply stays at the
 * request's defaults.
 */
#include "mobility/carpool/CarpoolOrderForm.h"

#include "core/wire/OrderModel.h"

namespace CarpoolOrderForm {

CallCarCreateRequestModel forCarpool(const CarpoolModel &carpool)
{
    CallCarCreateRequestModel form;
    form.distance = carpool.distance;
    // The order type is always booked, however soon the carpool leaves.
    form.orderType = OrderModel::kOrderTypeBooked;
    form.startTime = carpool.departTime;
    form.persions = carpool.userMax;
    form.from = carpool.from;
    form.fromEdited = carpool.fromEdit;
    form.fromLongitude = carpool.fromLongitude;
    form.fromLatitude = carpool.fromLatitude;
    form.to = carpool.to;
    form.toEdited = carpool.toEdit;
    form.toLongitude = carpool.toLongitude;
    form.toLatitude = carpool.toLatitude;
    form.carpoolId = carpool.carpoolId;
    return form;
}

} // namespace CarpoolOrderForm
