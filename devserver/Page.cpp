/*
 * Parses the paging fields into a Page, runs a list query one row past the page, and builds the
 * paging fields of the reply.
 */
#include "Page.h"

#include "Numbers.h"
#include "ResultCodes.h"

std::variant<Page, ApiResult> Page::of(const ApiCall &call)
{
    const auto offset = Numbers::parse(call.value("offset", "0"));
    const auto max = Numbers::parse(call.value("max", "10"));
    // Examples: offset "-1", max "0" or max "abc" are refused.
    if (!offset || !max || *offset < 0 || *max < 1)
        return ApiResult::refuse(ResultCodes::BadValue, "分页参数不正确");
    // Example: max 51 is refused.
    if (*max > maxSize)
        return ApiResult::refuse(ResultCodes::BadValue, "每页最多" + std::to_string(maxSize) + "条");
    return Page{*offset, *max};
}

bool Page::read(Database &db, const std::string &sql, std::vector<SqlValue> args,
                const std::function<void(std::int64_t id)> &add) const
{
    // One row past the page tells whether another page follows.
    args.emplace_back(max + 1);
    // The LIMIT and OFFSET values follow the caller's arguments, in the order of the placeholders.
    args.emplace_back(offset);
    auto st = db.prepare(sql + " LIMIT ? OFFSET ?", args);
    std::int64_t rows = 0;
    while (st.step()) {
        // Example with max 10: rows 0 to 9 are added, and an eleventh row returns true without
        // being added.
        if (rows++ == max)
            return true;
        add(st.integer(0));
    }
    return false;
}

nlohmann::json Page::reply(nlohmann::json fields, bool more) const
{
    fields["offset"] = std::to_string(offset);
    fields["max"] = std::to_string(max);
    fields["lastPage"] = more ? "0" : "1";
    return fields;
}
