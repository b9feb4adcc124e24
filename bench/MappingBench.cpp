#include "RatioReporter.h"

#include "core/net/TTClassUtil.h"
#include "core/wire/OrderListResponseModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A page of ten orders as the server sends it, every entity filled.
QByteArray orderPage()
{
    QJsonArray orders;
    for (int i = 0; i < 10; ++i) {
        const QJsonObject car{{"carId", "c" + QString::number(i)}, {"carNo", "沪A1234" + QString::number(i)}};
        const QJsonObject driver{{"driverId", QString::number(100 + i)}, {"name", "司机"}, {"phoneNo", "13900000000"},
                                 {"score", "4.8"}, {"carInfo", car}};
        const QJsonObject user{{"userId", "u1"}, {"name", "张三"}, {"mobilePhone", "13800000001"}, {"staffNo", "S001"}};
        orders.append(QJsonObject{{"orderId", QString::number(1000 + i)}, {"orderType", "1"},
                                  {"createTime", "20261214093000"}, {"startTime", "20261214100000"},
                                  {"status", "3"}, {"mcDriver", driver}, {"mcUser", user},
                                  {"from", "上海市浦东新区碧波路690号"}, {"fromEdited", "公司"},
                                  {"fromLongitude", 121.5907}, {"fromLatitude", 31.2035},
                                  {"to", "上海市闵行区申贵路1500号"}, {"toEdited", "虹桥火车站"},
                                  {"toLongitude", "121.3203"}, {"toLatitude", "31.1942"}, {"distance", "32000"},
                                  {"driverScores", "80"}});
    }
    const QJsonObject reply{{"code", "0000"}, {"desc", "成功"},
                            {"commParam", QJsonObject{{"apiName", "mc.callcar.myOrders"}, {"sign", "x"}}},
                            {"retData", QJsonObject{{"orders", orders}, {"offset", "0"}, {"max", "10"}}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

void BM_ParseOrderPage(benchmark::State &state)
{
    const QByteArray body = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_ParseOrderPage);

void BM_ParseAndMapOrderPage(benchmark::State &state)
{
    const QByteArray body = orderPage();
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(TTClassUtil::createObjectFromClass_withInitSelector_withArgument_withArgument(
            QStringLiteral("OrderListResponseModel"), document.object()));
    }
}
BENCHMARK(BM_ParseAndMapOrderPage);

const bool registered = RatioReporter::addPair({"order page: parse+map / parse", "BM_ParseAndMapOrderPage", "BM_ParseOrderPage"});

} // namespace
