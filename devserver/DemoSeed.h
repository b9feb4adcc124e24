#pragma once
// The demo data written on the first start: staff accounts, drivers with cars, carpools in
// Shanghai (open, full, expired), orders in every status, salary statements and activities.
// devserver/README.md lists it.

#include "Sql.h"

class DemoSeed
{
public:
    static void write(Database &db);
};
