/*
 * Tests the activity list page. It loads activities from the server into a pull-to-refresh table
 * and replaces each row's placeholder with the served banner. Refreshing shows newly added
 * activities first, tapping opens web links in a web page, and the page recovers after a failed
 * load. The helpers read the table, its refresh control and the page's EventDto, so they are valid
 * only after the list is presented. One test swaps the development server for a FakeHttpServer
 * that answers with fixed JSON.
 */
#include "PagesTestSupport.h"

#include "support/FakeHttpServer.h"

#include "core/api/EventDto.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/TTRefreshTableView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/View.h"
#include "shell/personal/EventListViewController.h"

#include <QLabel>

namespace {

using namespace PagesTest;

class EventsTest : public PagesTest::PagesTest
{
protected:
    // Counts rows in the single section; used with isIdle to tell that a load has finished.
    static int rows(EventListViewController *list) { return list->mTableView()->numberOfRowsInSection(0); }
    static bool isIdle(EventListViewController *list)
    {
        return list->mTableView()->pullToRefreshControl()->state() == RefreshControl::State::Idle;
    }
    static QLabel *picture(EventListViewController *list, int row)
    {
        TableViewCell *cell = list->mTableView()->cellForRowAtIndexPath({0, row});
        return cell ? qobject_cast<QLabel *>(View::viewWithTag(cell, EventListViewController::kPictureTag)) : nullptr;
    }
    static QString activityTitle(EventListViewController *list, int row)
    {
        // Reads the title from the parsed response rather than from the cell, so the order is that
        // of the server's list.
        return list->mEventDto()->eventListResponseModel.retData.activityList.at(row).title;
    }
};

TEST_F(EventsTest, ActivitiesShowTheirBannersRefreshAndOpenTheirPages)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    auto *list = new EventListViewController;
    NavigationController *navigation = present(list);
    EXPECT_EQ(list->title(), "迎春专题");
    EXPECT_NE(list->navigationItem()->leftBarButtonItem(), nullptr);
    // The refresh state must also be idle, so that a finished load is seen and not one in flight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return isIdle(list) && rows(list) == 3; }, kWaitMs));
    // The banners are the server's own pictures, not the placeholder.
    const QSize placeholder = Images::named(QStringLiteral("img_placeholder")).size();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int row = 0; row < 3; ++row) {
                QLabel *p = picture(list, row);
                // A banner counts as loaded only when it has a pixmap whose size differs from the
                // placeholder's.
                if (!p || p->pixmap().isNull() || p->pixmap().size() == placeholder)
                    return false;
            }
            return true;
        },
        kWaitMs));
    // The picture fills the row's full 320-pixel width from the row's top-left corner.
    EXPECT_EQ(picture(list, 0)->geometry(), QRect(0, 0, 320, EventListViewController::kRowHeight));
    grab(QStringLiteral("event_list"));

    // The new activity is expected first after the refresh, as checked below.
    ASSERT_TRUE(server.addActivity({{"title", "植树节"}, {"content", "三月十二日一起种树"}, {"colour", "2E8B57"}}));
    list->mTableView()->pullToRefreshControl()->triggerRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isIdle(list) && rows(list) == 4; }, kWaitMs));
    EXPECT_EQ(activityTitle(list, 0), "植树节");

    // Tapping the new first row opens its link in a web page titled with the activity's title.
    tapRow(list->mTableView(), 0);
    ASSERT_TRUE(waitUntilOnTop(navigation, "CommonWebviewController"));
    auto *page = static_cast<CommonWebviewController *>(navigation->topViewController());
    EXPECT_EQ(page->title(), "植树节");
    EXPECT_EQ(page->url(), list->mEventDto()->eventListResponseModel.retData.activityList.at(0).linkUrl);
}

TEST_F(EventsTest, TransportFailureStopsTheSpinnerAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    // Only the next activity list call fails with HTTP 500; the later pull goes through and shows
    // the rows.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.activity.list"), QStringLiteral("http500")));
    auto *list = new EventListViewController;
    present(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("服务器连接失败")); }, kWaitMs));
    EXPECT_TRUE(isIdle(list));
    EXPECT_EQ(rows(list), 0);

    // The user can pull again.
    list->mTableView()->pullToRefreshControl()->triggerRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isIdle(list) && rows(list) == 3; }, kWaitMs));
}

TEST_F(EventsTest, OnlyWebLinksOpenAndUnloadablePicturesKeepThePlaceholder)
{
    FakeHttpServer fake;
    // Each list call gets two activities with non-web links and pictures that cannot be loaded;
    // every other call gets an empty upgrade answer.
    fake.setHandler([](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        response.body =
            request.target.contains("mc.activity.list")
                ? R"json({"code":"0000","desc":"","commParam":{},"retData":{"max":10,"timeline":"","activityList":[
                                 {"status":1,"activityId":1,"linkUrl":"javascript:alert(1)","title":"脚本","content":"","adPicUrl":"ftp://127.0.0.1/a.png"},
                                 {"status":1,"activityId":2,"linkUrl":"file:///etc/passwd","title":"文件","content":"","adPicUrl":"http://127.0.0.1:1/b.png"}]}})json"
                : R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
        return response;
    });
    launch(fake.url());
    auto *list = new EventListViewController;
    NavigationController *navigation = present(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isIdle(list) && rows(list) == 2; }, kWaitMs));

    // The loader answers in order: once the same addresses have failed here, they failed there.
    int answered = 0;
    // Empty pixmaps are passed as the probes' placeholders; only the callbacks matter, and each
    // one counts an answer whatever its result.
    QLabel probes[2];
    const char *urls[] = {"ftp://127.0.0.1/a.png", "http://127.0.0.1:1/b.png"};
    for (int i = 0; i < 2; ++i)
        RemoteImage::setImage(&probes[i], QUrl(urls[i]), QPixmap(), [&](bool) { ++answered; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 2; }, kWaitMs));
    const QImage placeholder = Images::named(QStringLiteral("img_placeholder")).toImage();
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(picture(list, row));
        // Each row still shows exactly the placeholder image.
        EXPECT_EQ(picture(list, row)->pixmap().toImage(), placeholder) << row;
    }
    grab(QStringLiteral("event_list_placeholders"));

    // Neither link is a web address, so tapping both rows pushes nothing and the stack keeps only
    // the list.
    for (int row = 0; row < 2; ++row)
        tapRow(list->mTableView(), row);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

} // namespace
