#pragma once
// The carpool screens against a devserver of their own: a signed-in seed user, the home
// container in a 320x568 window with the carpool list in its centre.

#include "shell/ShellTestSupport.h"

#include "core/net/AFNetworkingApi.h"
#include "core/session/UserInfoCache.h"
#include "core/store/PoinfoModel.h"
#include "core/ui/AppTheme.h"
#include "core/ui/TTRefreshTableView.h"
#include "mobility/carpool/CarpoolDetailViewController.h"
#include "mobility/carpool/CarpoolListViewController.h"
#include "mobility/carpool/CarpoolRules.h"
#include "mobility/carpool/CarpoolSelectPlaceViewController.h"
#include "mobility/map/CommonSelectMapView.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Window.h"
#include "shell/app/HomeContainerBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QGeoPositionInfo>

namespace CarpoolTest {

constexpr int kWaitMs = 15000;

// Seed users: the phone number is the login name; user N has the phone 1380000000N.
struct SeedUser
{
    const char *userId;
    const char *name;
    const char *nickName;
};
inline const SeedUser zhangWei{"1", "张伟", "阿伟"};
inline const SeedUser wangFang{"3", "王芳", "芳芳"};
inline const SeedUser liuYang{"4", "刘洋", "洋洋"};

// Seed carpools by id: 2 is 张伟's (member 王芳, one order), 3 is full, 4 is over, 5 is 王芳's
// with two free seats.
inline const QString stationCarpool = QStringLiteral("2");
inline const QString fullCarpool = QStringLiteral("3");
inline const QString overCarpool = QStringLiteral("4");
inline const QString jinganCarpool = QStringLiteral("5");

// The carpool list at the bottom of a home's centre stack.
inline CarpoolListViewController *carpoolListIn(NavigationController *centre)
{
    return centre && !centre->viewControllers().isEmpty()
               ? qobject_cast<CarpoolListViewController *>(centre->viewControllers().first())
               : nullptr;
}

// No page request of the list is on its way.
inline bool listIdle(CarpoolListViewController *list)
{
    return list->refreshTableView()->pullToRefreshControl()->state() != RefreshControl::State::Refreshing
           && list->refreshTableView()->loadMoreControl()->state() != LoadMoreControl::State::Loading;
}

// The detail shows the carpool's own item reply, not just the listed row.
inline bool detailLoaded(const CarpoolDetailViewController *detail)
{
    return detail->newCarpoolModel().carpoolId == detail->carpoolModel().carpoolId;
}

// The route of a new carpool set on the place screen: the People's Square to the Oriental Pearl.
inline void chooseRoute(CarpoolSelectPlaceViewController *select)
{
    PoinfoModel from, to;
    from.setName(QStringLiteral("人民广场"));
    from.setLatitude(31.232254);
    from.setLongitude(121.475164);
    to.setName(QStringLiteral("东方明珠"));
    to.setLatitude(31.239703);
    to.setLongitude(121.499718);
    select->selectMapView()->setPoinfModel_type(from, 1);
    select->selectMapView()->setPoinfModel_type(to, 0);
}

class CarpoolScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Animation::setTimeScale(0.0);
        ShellTest::resetApplicationState();
        // The screens' look, as the application puts it in place at start.
        AppTheme::install();
        ASSERT_TRUE(server.isRunning());
        AFNetworkingApi::shareApi()->setBaseUrl(server.baseUrl());
        // The boarding screen opens where the user is: the People's Square.
        UserInfoCache::shareApi()->setCurrentLocation(
            QGeoPositionInfo(QGeoCoordinate(31.232254, 121.475164), QDateTime::currentDateTime()));
    }
    void TearDown() override
    {
        for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
            delete dialog;
        window.reset();
        ShellTest::resetApplicationState();
        Animation::setTimeScale(1.0);
    }

    // Signs the seed user in and caches the session as the login screen would.
    void signIn(const SeedUser &user)
    {
        const QString sign = server.signIn(QStringLiteral("1380000000") + QString::fromUtf8(user.userId));
        ASSERT_FALSE(sign.isEmpty());
        McUserModel record;
        record.userId = QString::fromUtf8(user.userId);
        record.name = QString::fromUtf8(user.name);
        record.nickName = QString::fromUtf8(user.nickName);
        UserInfoCache::shareApi()->setMcUserModel(record);
        UserInfoCache::shareApi()->setLoginSign(sign);
    }

    // Signs in and shows the home with the carpool list, its first page in.
    void openHome(const SeedUser &user)
    {
        signIn(user);
        window = std::make_unique<Window>();
        drawer = HomeContainerBuilder::build();
        window->setRootViewController(drawer);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list() && list()->isViewLoaded(); }, kWaitMs));
        ASSERT_TRUE(waitForListIdle());
        // The list opens the drawer on its first showing; the tests work in the centre.
        if (drawer->isLeftDrawerOpen())
            drawer->closeDrawer(false);
    }

    NavigationController *centre() const
    {
        return drawer ? qobject_cast<NavigationController *>(drawer->centerViewController()) : nullptr;
    }
    CarpoolListViewController *list() const { return carpoolListIn(centre()); }
    template <typename T>
    T *top() const
    {
        NavigationController *nav = centre();
        return nav ? qobject_cast<T *>(nav->topViewController()) : nullptr;
    }
    template <typename T>
    T *waitForTop() const
    {
        T *screen = nullptr;
        (void)QTest::qWaitFor([&] { return (screen = top<T>()) && screen->isViewLoaded(); }, kWaitMs);
        return screen;
    }

    // No page request of the list is on its way.
    bool waitForListIdle() const
    {
        return QTest::qWaitFor(
            [&] {
                CarpoolListViewController *l = list();
                return l && listIdle(l);
            },
            kWaitMs);
    }

    bool waitForIds(const QStringList &ids) const
    {
        return QTest::qWaitFor([&] { return listedIds() == ids; }, kWaitMs);
    }

    QStringList listedIds() const
    {
        QStringList ids;
        for (const CarpoolModel &c : list()->carpoolListArrary())
            ids << c.carpoolId;
        return ids;
    }

    // The carpool as the list shows it.
    CarpoolModel listed(const QString &carpoolId) const
    {
        for (const CarpoolModel &c : list()->carpoolListArrary())
            if (c.carpoolId == carpoolId)
                return c;
        return {};
    }

    // A carpool made on the server by the signed-in user of this sign.
    QString addCarpool(const QString &sign, const QString &departTime, const QString &userMax = QStringLiteral("3"),
                       const QString &toEdit = QStringLiteral("东方明珠"))
    {
        const QJsonObject reply = server.post(QStringLiteral("mc.carpool.add"), {{"sign", sign},
                                                                                 {"content", "测试拼车"},
                                                                                 {"from", "上海市黄浦区人民大道200号"},
                                                                                 {"fromEdit", "人民广场"},
                                                                                 {"fromLongitude", "121.475164"},
                                                                                 {"fromLatitude", "31.232254"},
                                                                                 {"to", "上海市浦东新区世纪大道1号"},
                                                                                 {"toEdit", toEdit},
                                                                                 {"toLongitude", "121.499718"},
                                                                                 {"toLatitude", "31.239703"},
                                                                                 {"departTime", departTime},
                                                                                 {"userMax", userMax},
                                                                                 {"spendTime", ""},
                                                                                 {"distance", "5300"}});
        return reply["retData"].toObject()["carpool"].toObject()["carpoolId"].toString();
    }

    // The sign of another seed user, signed in on a phone of their own.
    QString otherUsersSign()
    {
        return server.signIn(QStringLiteral("13800000004"), QStringLiteral("123456"), QStringLiteral("OTHERDEV"));
    }

    // Thirteen carpools in all: the five seeded ones and eight more of the other user's.
    void addEight()
    {
        const QString sign = otherUsersSign();
        for (int i = 0; i < 8; ++i)
            ASSERT_FALSE(addCarpool(sign, inDays(3 + i)).isEmpty());
    }

    static QString inDays(int days, int hour = 9)
    {
        return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0)).toString(QStringLiteral("yyyyMMddHHmmss"));
    }

    // Saves the window's picture under the build folder, for a person to look at.
    void grab(const QString &name) const
    {
        EXPECT_TRUE(ShellTest::settledForPicture(window->widget())) << "on " << name.toStdString();
        ShellTest::savePicture(window->widget(), QStringLiteral("carpool_") + name);
    }

    DevServerProcess server;
    std::unique_ptr<Window> window;
    DrawerController *drawer = nullptr;
    ShellTest::ToastRecorder toasts;
};

} // namespace CarpoolTest
