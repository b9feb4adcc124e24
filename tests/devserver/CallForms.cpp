/*
 * Fixed forms for creating carpools and call-car orders, leaving only seats, times, type and links
 * to the caller.
 */
#include "CallForms.h"

ApiClient::Fields newCarpool(const QString &userMax, const QString &departTime)
{
    // The to side here is the Oriental Pearl, unlike in newOrder.
    return {{"content", "测试拼车"},       {"from", "上海市黄浦区人民大道200号"},
            {"fromEdit", "人民广场"},      {"fromLongitude", "121.475164"},
            {"fromLatitude", "31.232254"}, {"to", "上海市浦东新区世纪大道1号"},
            {"toEdit", "东方明珠"},        {"toLongitude", "121.499718"},
            {"toLatitude", "31.239703"},   {"departTime", departTime},
            {"userMax", userMax},          {"spendTime", "20"},
            {"distance", "5300"}};
}

ApiClient::Fields newOrder(const QString &type, const QString &startTime, const QString &driverId,
                           const QString &carpoolId)
{
    // carpoolId is always sent and is empty by default; distance and prices are fixed.
    ApiClient::Fields fields{{"distance", "8300"},
                             {"orderType", type},
                             {"startTime", startTime},
                             {"persions", ""},
                             {"prices", "35"},
                             {"from", "上海市黄浦区人民大道200号"},
                             {"fromEdited", "人民广场"},
                             {"fromLongitude", "121.475164"},
                             {"fromLatitude", "31.232254"},
                             {"to", "上海市静安区南京西路1686号"},
                             {"toEdited", "静安寺"},
                             {"toLongitude", "121.445978"},
                             {"toLatitude", "31.223814"},
                             {"carpoolId", carpoolId}};
    // isNull rather than isEmpty: the default argument is a null QString and leaves driverId out,
    // while an empty but non-null string such as "" still sends the field with no value.
    if (!driverId.isNull())
        fields.append({"driverId", driverId});
    return fields;
}
