#pragma once
// The page a list call asks for: `offset` and `max` (0 and 10 when not sent). A page is at
// most maxSize records, so that no reply grows with what one call asks for.

#include "ApiCall.h"

#include <cstdint>
#include <variant>

struct Page
{
    std::int64_t offset = 0;
    std::int64_t max = 10;

    static constexpr std::int64_t maxSize = 50;

    // The page, or the refusal (9004) of one that is malformed or larger than maxSize.
    static std::variant<Page, ApiResult> of(const ApiCall &call);
};
