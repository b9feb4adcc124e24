// Turning a page of ten orders into records: the reflective mapper against the same mapping
// written out by hand into the same records, next to parsing the JSON alone.
#include "BenchReport.h"
#include "PairedRun.h"
#include "RatioReporter.h"

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/JSONModel.h"
#include "core/wire/OrderListResponseModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

namespace {

// A page of ten orders as the server sends it, every entity filled.
QByteArray orderPage()
{
    // Some numbers are JSON numbers (fromLongitude, fromLatitude) and others are texts
    // (toLongitude, toLatitude), so both branches of text() are exercised, and the mapper's
    // handling of each too.
    QJsonArray orders;
    for (int i = 0; i < 10; ++i) {
        const QJsonObject car{{"carId", "c" + QString::number(i)}, {"carNo", "沪A1234" + QString::number(i)}};
        // Driver figures such as score are texts here, so they pass through text() unchanged.
        const QJsonObject driver{{"driverId", QString::number(100 + i)},
                                 {"name", "司机"},
                                 {"phoneNo", "13900000000"},
                                 {"score", "4.8"},
                                 {"carInfo", car}};
        const QJsonObject user{{"userId", "u1"}, {"name", "张三"}, {"mobilePhone", "13800000001"}, {"staffNo", "S001"}};
        orders.append(QJsonObject{{"orderId", QString::number(1000 + i)},
                                  {"orderType", "1"},
                                  {"createTime", "20261214093000"},
                                  {"startTime", "20261214100000"},
                                  {"status", "3"},
                                  {"mcDriver", driver},
                                  {"mcUser", user},
                                  {"from", "上海市浦东新区碧波路690号"},
                                  {"fromEdited", "公司"},
                                  {"fromLongitude", 121.5907},
                                  {"fromLatitude", 31.2035},
                                  {"to", "上海市闵行区申贵路1500号"},
                                  {"toEdited", "虹桥火车站"},
                                  {"toLongitude", "121.3203"},
                                  {"toLatitude", "31.1942"},
                                  {"distance", "32000"},
                                  {"driverScores", "80"}});
    }
    // code, desc and commParam make up the reply's envelope; commParam sends only apiName and
    // sign, which leaves its other seven fields null.
    const QJsonObject reply{{"code", "0000"},
                            {"desc", "成功"},
                            {"commParam", QJsonObject{{"apiName", "mc.callcar.myOrders"}, {"sign", "x"}}},
                            {"retData", QJsonObject{{"orders", orders}, {"offset", "0"}, {"max", "10"}}}};
    // Serialised once; every bench parses these same bytes.
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// --- the same mapping by hand: texts take numbers as their decimal text, absent stays null ---

QString text(const QJsonObject &object, QLatin1StringView name)
{
    // Strings are kept, JSON numbers become JSONModel::numberText()'s text, and anything else
    // (absent, null, bool, array, object) yields a null QString.
    const QJsonValue value = object.value(name);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return JSONModel::numberText(value.toDouble());
    return {};
}

// A missing or non-object carInfo reaches here as an empty object, which leaves every field null;
// fields the page never sends (content, useDate) are still read, so they come out null as well.
McCarInfoModel carFrom(const QJsonObject &o)
{
    McCarInfoModel car;
    car.carId = text(o, QLatin1StringView("carId"));
    car.content = text(o, QLatin1StringView("content"));
    car.carNo = text(o, QLatin1StringView("carNo"));
    car.useDate = text(o, QLatin1StringView("useDate"));
    return car;
}

// Of the driver's fields, the page fills driverId, name, phoneNo, score and carInfo; the others
// stay null.
McDriverModel driverFrom(const QJsonObject &o)
{
    McDriverModel driver;
    driver.driverId = text(o, QLatin1StringView("driverId"));
    // Nested entities go through toObject(), which gives an empty object for an absent key.
    driver.carInfo = carFrom(o.value(QLatin1StringView("carInfo")).toObject());
    driver.joinTime = text(o, QLatin1StringView("joinTime"));
    driver.finishOrders = text(o, QLatin1StringView("finishOrders"));
    driver.completeOrders = text(o, QLatin1StringView("completeOrders"));
    driver.getOrders = text(o, QLatin1StringView("getOrders"));
    driver.headPic = text(o, QLatin1StringView("headPic"));
    driver.phoneNo = text(o, QLatin1StringView("phoneNo"));
    driver.driveYears = text(o, QLatin1StringView("driveYears"));
    driver.name = text(o, QLatin1StringView("name"));
    driver.score = text(o, QLatin1StringView("score"));
    driver.tag = text(o, QLatin1StringView("tag"));
    return driver;
}

McUserModel userFrom(const QJsonObject &o)
{
    // Most of these fields are absent from the page and stay null; only userId, name, mobilePhone
    // and staffNo carry text.
    McUserModel user;
    user.userId = text(o, QLatin1StringView("userId"));
    user.name = text(o, QLatin1StringView("name"));
    user.nickName = text(o, QLatin1StringView("nickName"));
    user.mobilePhone = text(o, QLatin1StringView("mobilePhone"));
    user.email = text(o, QLatin1StringView("email"));
    user.sex = text(o, QLatin1StringView("sex"));
    user.city = text(o, QLatin1StringView("city"));
    user.birthday = text(o, QLatin1StringView("birthday"));
    user.headImg = text(o, QLatin1StringView("headImg"));
    user.headPicMD5 = text(o, QLatin1StringView("headPicMD5"));
    user.headPicUrl = text(o, QLatin1StringView("headPicUrl"));
    user.isHandPwd = text(o, QLatin1StringView("isHandPwd"));
    user.staffNo = text(o, QLatin1StringView("staffNo"));
    user.credits = text(o, QLatin1StringView("credits"));
    user.signature = text(o, QLatin1StringView("signature"));
    user.rank = text(o, QLatin1StringView("rank"));
    user.boardAddress = text(o, QLatin1StringView("boardAddress"));
    user.boardPos = text(o, QLatin1StringView("boardPos"));
    user.isFirstLogin = text(o, QLatin1StringView("isFirstLogin"));
    user.tag = text(o, QLatin1StringView("tag"));
    user.sign = text(o, QLatin1StringView("sign"));
    return user;
}

// getTime, finishTime, cancelType, expectTime and staffScores are absent from the page and stay
// null; the rest carry its texts, two of them converted from numbers.
OrderModel orderFrom(const QJsonObject &o)
{
    OrderModel order;
    order.orderId = text(o, QLatin1StringView("orderId"));
    order.orderType = text(o, QLatin1StringView("orderType"));
    order.createTime = text(o, QLatin1StringView("createTime"));
    order.getTime = text(o, QLatin1StringView("getTime"));
    order.startTime = text(o, QLatin1StringView("startTime"));
    order.finishTime = text(o, QLatin1StringView("finishTime"));
    order.status = text(o, QLatin1StringView("status"));
    order.cancelType = text(o, QLatin1StringView("cancelType"));
    // The driver and the user are mapped in full even when an order lacks them, giving records of
    // null fields.
    order.mcDriver = driverFrom(o.value(QLatin1StringView("mcDriver")).toObject());
    order.mcUser = userFrom(o.value(QLatin1StringView("mcUser")).toObject());
    order.from = text(o, QLatin1StringView("from"));
    order.fromEdited = text(o, QLatin1StringView("fromEdited"));
    order.fromLongitude = text(o, QLatin1StringView("fromLongitude"));
    order.fromLatitude = text(o, QLatin1StringView("fromLatitude"));
    order.to = text(o, QLatin1StringView("to"));
    order.toEdited = text(o, QLatin1StringView("toEdited"));
    order.toLongitude = text(o, QLatin1StringView("toLongitude"));
    order.toLatitude = text(o, QLatin1StringView("toLatitude"));
    order.distance = text(o, QLatin1StringView("distance"));
    order.expectTime = text(o, QLatin1StringView("expectTime"));
    order.driverScores = text(o, QLatin1StringView("driverScores"));
    order.staffScores = text(o, QLatin1StringView("staffScores"));
    return order;
}

OrderListResponseModel replyFrom(const QJsonObject &o)
{
    OrderListResponseModel reply;
    reply.code = text(o, QLatin1StringView("code"));
    reply.desc = text(o, QLatin1StringView("desc"));
    // commParam and retData are read as objects; absent ones give empty objects, so their fields
    // stay null and the order list stays empty.
    const QJsonObject comm = o.value(QLatin1StringView("commParam")).toObject();
    reply.commParam.apiName = text(comm, QLatin1StringView("apiName"));
    reply.commParam.transmissionId = text(comm, QLatin1StringView("transmissionId"));
    reply.commParam.loginUserId = text(comm, QLatin1StringView("loginUserId"));
    reply.commParam.deviceId = text(comm, QLatin1StringView("deviceId"));
    reply.commParam.ct = text(comm, QLatin1StringView("ct"));
    reply.commParam.net = text(comm, QLatin1StringView("net"));
    reply.commParam.auth = text(comm, QLatin1StringView("auth"));
    reply.commParam.sign = text(comm, QLatin1StringView("sign"));
    reply.commParam.cos = text(comm, QLatin1StringView("cos"));
    const QJsonObject data = o.value(QLatin1StringView("retData")).toObject();
    // Each array entry becomes one order; an entry that is not an object maps to an order of null
    // fields.
    for (const QJsonValue order : data.value(QLatin1StringView("orders")).toArray())
        reply.retData.orders.append(orderFrom(order.toObject()));
    // The page has no timeline or lastPage, so these stay null, while offset and max get "0" and
    // "10".
    reply.retData.timeline = text(data, QLatin1StringView("timeline"));
    reply.retData.offset = text(data, QLatin1StringView("offset"));
    reply.retData.max = text(data, QLatin1StringView("max"));
    reply.retData.lastPage = text(data, QLatin1StringView("lastPage"));
    return reply;
}

// As a typed post maps its reply (core/api/DtoRequest.h).
OrderListResponseModel mapped(const QByteArray &body)
{
    // responseType<T>() gives a function that turns the parsed object into a value read back as
    // OrderListResponseModel; parsing is part of every call, as it is on the hand-written side.
    return TTUrlRequestModel::responseType<OrderListResponseModel>()(QJsonDocument::fromJson(body).object())
        .value<OrderListResponseModel>();
}

void BM_ParseOrderPage(benchmark::State &state)
{
    const QByteArray body = orderPage();
    // Each iteration parses the whole page, and DoNotOptimize keeps the document from being
    // optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_ParseOrderPage);

void BM_ParseAndMapOrderPage(benchmark::State &state)
{
    const QByteArray body = orderPage();
    // Parses and maps the same bytes, so the pair's ratio is what mapping adds to parsing.
    for (auto _ : state)
        benchmark::DoNotOptimize(mapped(body));
}
BENCHMARK(BM_ParseAndMapOrderPage);

// Pairs the two benches for RatioReporter, listing the parse-and-map bench first as the name
// "parse+map / parse" reads; registration happens at static initialisation.
const bool registered =
    RatioReporter::addPair({"order page: parse+map / parse", "BM_ParseAndMapOrderPage", "BM_ParseOrderPage"});

// The mapper against the hand-written mapping, alternately, each run a batch of pages.
void runMappingPair()
{
    // The printed per-page figures are each side's median run multiplied by 1000 and divided by
    // the 2000 pages, labelled us.
    constexpr int pagesPerRun = 2000;
    constexpr int repetitions = 15;
    const QByteArray body = orderPage();
    // Both sides must build the very same records, or the comparison means nothing.
    const OrderListResponseModel byHand = replyFrom(QJsonDocument::fromJson(body).object());
    // Equal records would also hold if both sides produced empty lists, so the check also requires
    // all ten orders; on a mismatch nothing is timed or reported.
    if (!(byHand == mapped(body)) || byHand.retData.orders.size() != 10) {
        std::cout << "\nreply mapping: the hand-written mapping differs from the mapper's; no figure\n";
        return;
    }
    const PairedRun::Times times = PairedRun::alternate(
        repetitions,
        [&] {
            // DoNotOptimize keeps each page's records from being discarded unbuilt.
            for (int i = 0; i < pagesPerRun; ++i)
                benchmark::DoNotOptimize(mapped(body));
        },
        [&] {
            // The baseline parses too, so both sides do parse plus map on the same bytes.
            for (int i = 0; i < pagesPerRun; ++i)
                benchmark::DoNotOptimize(replyFrom(QJsonDocument::fromJson(body).object()));
        });
    std::cout << "\nreply mapping, a page of ten orders parsed and mapped (" << repetitions
              << " alternate runs, median): mapper " << PairedRun::median(times.measured) * 1000 / pagesPerRun
              << " us vs by hand " << PairedRun::median(times.baseline) * 1000 / pagesPerRun << " us, ratio "
              << BenchReport::ratio(times.ratio()) << "\n";
    // The goal text "keep <= 1.4x" bounds the ratio at 1.4, which is met when the highest
    // alternation is at most that.
    BenchReport::addRatios("reply mapping (a page of ten orders, parsed and mapped)", times.ratios(),
                           "a hand-written mapping into the same records", "keep <= 1.4x");
}

// Registers the pair with PairedRun at static initialisation; the flag itself is never read.
const bool pairRegistered = PairedRun::add("Mapping_OrderPagePaired", runMappingPair);

} // namespace
