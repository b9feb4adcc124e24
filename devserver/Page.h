#pragma once
// The page a list call asks for: `offset` and `max` (0 and 10 when not sent). A page is at
// most maxSize records, so that no reply grows with what one call asks for.

#include "ApiCall.h"
#include "Sql.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct Page
{
    std::int64_t offset = 0;
    std::int64_t max = 10;

    static constexpr std::int64_t maxSize = 50;

    // The page, or the refusal (9004) of one that is malformed or larger than maxSize.
    static std::variant<Page, ApiResult> of(const ApiCall &call);

    // Runs sql (ordered, its first column an id) over this page, handing each id on it to add
    // in order; true when another page follows.
    bool read(Database &db, const std::string &sql, std::vector<SqlValue> args,
              const std::function<void(std::int64_t id)> &add) const;
    // The list's reply: fields with the page's offset and max, and whether it is the last page.
    nlohmann::json reply(nlohmann::json fields, bool more) const;
};
