#include "Page.h"

#include "Numbers.h"
#include "ResultCodes.h"

std::variant<Page, ApiResult> Page::of(const ApiCall &call)
{
    const auto offset = Numbers::parse(call.value("offset", "0"));
    const auto max = Numbers::parse(call.value("max", "10"));
    if (!offset || !max || *offset < 0 || *max < 1)
        return ApiResult::refuse(ResultCodes::BadValue, "分页参数不正确");
    if (*max > maxSize)
        return ApiResult::refuse(ResultCodes::BadValue, "每页最多" + std::to_string(maxSize) + "条");
    return Page{*offset, *max};
}
