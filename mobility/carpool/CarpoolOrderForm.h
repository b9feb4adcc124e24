#pragma once

#include "core/wire/CallCarCreateRequestModel.h"
#include "core/wire/CarpoolModel.h"

// A company car called for a carpool: a booked order along the carpool's route, leaving at its
// departure time, for as many people as it offers seats, under its id. The price and the driver
// are left unset (a price goes out empty, a driver not at all) for the caller to state.
namespace CarpoolOrderForm {

CallCarCreateRequestModel forCarpool(const CarpoolModel &carpool);

} // namespace CarpoolOrderForm
