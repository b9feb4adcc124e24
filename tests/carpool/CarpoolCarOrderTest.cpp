// The car called for a carpool, from each screen that offers one, against the devserver: the
// order the server receives is the carpool's route, departure, seats and id, each in its field.

#include "CarpoolScreens.h"

#include "support/NamedCases.h"

#include "core/net/AppUtil.h"
#include "mobility/carpool/CarpoolCreateViewController.h"
#include "platform/ui/ActionSheet.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

using namespace CarpoolTest;

namespace {

// The carpool both screens order a car for; its start and end differ in every field.
const CarpoolAddRequestModel kCarpool{.content = QStringLiteral("顺路带人"),
                                      .from = QStringLiteral("上海市黄浦区人民大道200号"),
                                      .fromEdit = QStringLiteral("人民广场"),
                                      .fromLongitude = QStringLiteral("121.475164"),
                                      .fromLatitude = QStringLiteral("31.232254"),
                                      .to = QStringLiteral("上海市浦东新区世纪大道1号"),
                                      .toEdit = QStringLiteral("东方明珠"),
                                      .toLongitude = QStringLiteral("121.499718"),
                                      .toLatitude = QStringLiteral("31.239703"),
                                      .departTime = {}, // chosen per test
                                      .userMax = QStringLiteral("3"),
                                      .spendTime = {},
                                      .distance = QStringLiteral("5300")};

// Two ways to reach a car order for the same carpool. Each returns the carpool's id, or an empty
// string when any step does not happen within kWaitMs. The test's ASSERT on a non-empty id then
// stops it.
class CarpoolCarOrder : public CarpoolScreens
{
public:
    // Each creates the carpool leaving at `departTime` and calls a car for it; the carpool's id.

    // Through the creation form, then "叫车" on the sheet that follows.
    QString fromTheCreationSheet(const QDateTime &departTime)
    {
        list()->CarpoolCreateButtonPress();
        auto *form = waitForTop<CarpoolCreateViewController>();
        if (!form)
            return {};
        // The route fields come from kCarpool through the request. The seats and the remark are
        // typed into their own widgets, as a user would enter them.
        form->setRequest(kCarpool);
        form->placeTextfield()->setText(kCarpool.userMax);
        form->explainTextView()->setPlainText(kCarpool.content);
        // The chosen time is handed over together with its displayed text, as the time panel
        // passes both.
        form->didSelectTime_formatDate(departTime, departTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        form->creatCarpoolButtonPress();
        // Creation is asynchronous; the sheet appears only once the server has answered.
        if (!QTest::qWaitFor([&] { return form->actionSheet() && form->actionSheet()->isVisible(); }, kWaitMs))
            return {};
        ActionSheet *sheet = form->actionSheet();
        // The call-car action is expected as the sheet's first button. Any other title there makes
        // this path fail rather than press the wrong button.
        if (sheet->buttonTitleAtIndex(0) != CarpoolCreateViewController::kCallCarTitle)
            return {};
        sheet->dismissWithClickedButtonIndex(0, false);
        // The id is the one the form holds for the carpool it just created.
        return form->carpool().carpoolId;
    }

    // On the server, then "叫车" on the creator's bar of its detail.
    QString fromTheDetail(const QDateTime &departTime)
    {
        // This path creates the carpool directly on the server as the logged-in user, not through
        // the form. It passes the departure in CarpoolRules::kTimeFormat, the seats and the
        // destination text.
        const QString id =
            addCarpool(UserInfoCache::shareApi()->loginSign(), departTime.toString(CarpoolRules::kTimeFormat),
                       kCarpool.userMax, kCarpool.toEdit);
        // The list must be refreshed for the carpool made behind its back to appear.
        list()->didPullToRefreshing();
        if (id.isEmpty() || !QTest::qWaitFor([&] { return listedIds().contains(id); }, kWaitMs))
            return {};
        // The row is chosen by the id's position in the listed ids, so it does not depend on the
        // list's order.
        list()->tableView_didSelectRowAtIndexPath(list()->refreshTableView(),
                                                  IndexPath{0, int(listedIds().indexOf(id))});
        auto *detail = waitForTop<CarpoolDetailViewController>();
        // The call-car button sits on the creator's bar, so the detail must have loaded and
        // recognised the user as creator before it is clicked.
        if (!detail || !QTest::qWaitFor([&] { return detailLoaded(detail) && detail->isCreator(); }, kWaitMs))
            return {};
        QTest::mouseClick(detail->callCarButton(), Qt::LeftButton);
        // The id comes from the server reply, not from the detail screen.
        return id;
    }
};

struct CarOrderCase
{
    std::string name;
    // The path to take, called through a member pointer on the fixture.
    QString (CarpoolCarOrder::*order)(const QDateTime &);
    // The expected "prices" value differs per path: empty from the sheet, "0" from the detail.
    QString prices;
    // Sent as it stands; nothing when the field is left out.
    std::optional<QString> driverId;
};

// Makes gtest print only the case name instead of the raw bytes of the struct.
void PrintTo(const CarOrderCase &c, std::ostream *out)
{
    *out << c.name;
}

// The sheet path sends driverId as an empty value. The detail path sends no driverId field at all.
const CarOrderCase kCases[] = {
    {"FromTheCreationSheet", &CarpoolCarOrder::fromTheCreationSheet, QStringLiteral(""), QStringLiteral("")},
    {"FromTheDetail", &CarpoolCarOrder::fromTheDetail, QStringLiteral("0"), std::nullopt},
};

class EachScreenOrderingForACarpool : public CarpoolCarOrder, public ::testing::WithParamInterface<CarOrderCase>
{};

TEST_P(EachScreenOrderingForACarpool, SendsTheCarpoolsRouteDepartureSeatsAndIdEachInItsField)
{
    const CarOrderCase &c = GetParam();
    openHome(zhangWei);
    // Two days ahead at 08:30, so the departure is always in the future.
    const QDateTime departTime(QDate::currentDate().addDays(2), QTime(8, 30));
    const QString id = (this->*c.order)(departTime);
    ASSERT_FALSE(id.isEmpty());
    const QString create = QStringLiteral("mc.callcar.create");
    // Waits until the devserver has recorded at least one call-car request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShellTest::callsTo(server, create).isEmpty(); }, kWaitMs));

    // Only the first recorded request is checked.
    QMap<QString, QString> sent = ShellTest::callsTo(server, create).constFirst();
    // Each common parameter must be present and is removed, so what remains is the order's own
    // fields. QMap::remove returns the count removed, so zero fails.
    for (const QString &common : AppUtil::getCommonParam().keys())
        EXPECT_TRUE(sent.remove(common)) << common.toStdString();
    QMap<QString, QString> expected{{"distance", "5300"},
                                    {"orderType", "2"},
                                    {"startTime", departTime.toString(CarpoolRules::kTimeFormat)},
                                    {"persions", "3"},
                                    {"prices", c.prices},
                                    {"from", "上海市黄浦区人民大道200号"},
                                    {"fromEdited", "人民广场"},
                                    {"fromLongitude", "121.475164"},
                                    {"fromLatitude", "31.232254"},
                                    {"to", "上海市浦东新区世纪大道1号"},
                                    {"toEdited", "东方明珠"},
                                    {"toLongitude", "121.499718"},
                                    {"toLatitude", "31.239703"},
                                    {"carpoolId", id}};
    // The driverId field is expected only for the path that sends it.
    if (c.driverId)
        expected.insert(QStringLiteral("driverId"), *c.driverId);
    // Converting to std::map lets gtest print both maps in full on a mismatch.
    EXPECT_EQ(sent.toStdMap(), expected.toStdMap());
}

// Instances are named by the case name rather than a number.
INSTANTIATE_TEST_SUITE_P(CarpoolCarOrder, EachScreenOrderingForACarpool, ::testing::ValuesIn(kCases),
                         NamedCases::ByName());

} // namespace
