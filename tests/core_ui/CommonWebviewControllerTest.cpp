/*
 * Tests the shared web page screen, pushed onto a navigation stack above a plain caller. Pages
 * come from a local HTTP server that answers every request with a small HTML page titled by the
 * request target. The tests check the spinner, the layout between bar and toolbar, the toolbar
 * buttons, and the refusal of unsafe addresses. Loading is asynchronous, so each test waits on
 * page state it can observe, such as the engine title matching the target, with generous time
 * limits. pageAnswers makes a script round trip so that anything the page did earlier has finished
 * before requests are counted.
 */
#include "support/FakeHttpServer.h"
#include "support/UiTest.h"

#include "core/ui/CommonWebviewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

class CommonWebviewControllerTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        caller = new CommonViewController;
        nav = new NavigationController(caller);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // Titling each page with its own target lets a test tell which address loaded by reading
        // the engine's title.
        server.setHandler([](const FakeHttpServer::Request &request) {
            return FakeHttpServer::Response{200, "text/html; charset=utf-8",
                                            "<html><head><title>" + request.target
                                                + "</title></head><body>"
                                                  "<a id=next href='/next'>next</a></body></html>"};
        });
    }

    // Opens the page screen the way callers do: title, then address or text, then push.
    CommonWebviewController *open(const QString &title, const QString &url, const QString &html = {})
    {
        auto *page = new CommonWebviewController;
        page->setTitle(title);
        page->setUrl(url);
        page->setHtml(html);
        nav->pushViewController(page, true);
        return page;
    }

    // A script's answer from the page: whatever the page did before it has been done.
    [[nodiscard]] static bool pageAnswers(CommonWebviewController *page)
    {
        bool answered = false;
        // Runs in the application world, apart from the page's own scripts; the callback sets
        // `answered` once the renderer replies.
        page->webView()->engineView()->page()->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                                                             [&](const QVariant &) { answered = true; });
        // False only if no reply came within 10 s.
        return QTest::qWaitFor([&] { return answered; }, 10000);
    }

    Window window;
    CommonViewController *caller;
    NavigationController *nav;
    FakeHttpServer server;
};

} // namespace

TEST_F(CommonWebviewControllerTest, PageLoadsUnderTheToolbarWithTheSpinnerWhileLoading)
{
    CommonWebviewController *page = open("常见问题", server.url("/resource/FAQ_STAFF.htm"));
    QList<bool> spinning;
    // Records the spinner's state at each load start; exactly one start, with the spinner already
    // turning, is expected.
    QObject::connect(page->webView(), &WebView::loadStarted, [&] { spinning << page->indicatorView()->isAnimating(); });

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->webView()->engineView()->title() == "/resource/FAQ_STAFF.htm"; }, 20000));
    EXPECT_EQ(spinning, QList<bool>({true}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->indicatorView()->isAnimating(); }, 20000));
    // The spinner sits at the centre of the page screen's view.
    EXPECT_EQ(page->indicatorView()->geometry().center(), page->view()->rect().center());
    EXPECT_EQ(page->title(), "常见问题");
    // The page runs from the title bar's foot to the toolbar's top: no line of it is hidden.
    EXPECT_EQ(QRect(page->webView()->mapTo(window.widget(), QPoint()), page->webView()->size()),
              QRect(0, PhoneLook::kBarHeight, 320, 568 - 2 * PhoneLook::kBarHeight));

    // previous, space, next, space, reload, space, stop; all in the toolbar, which is shown.
    const QList<BarButtonItem *> items = page->toolbarItems();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], page->previousButton());
    EXPECT_EQ(items[2], page->nextButton());
    EXPECT_EQ(items[4], page->reloadButton());
    EXPECT_EQ(items[6], page->stopButton());
    for (int i : {1, 3, 5})
        EXPECT_TRUE(items[i]->isFlexibleSpace());
    EXPECT_FALSE(nav->isToolbarHidden());
    EXPECT_TRUE(nav->toolbar()->isVisible());

    // Back and forward on the first page do nothing; reload asks the server again.
    const auto pageRequests = [&] {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const auto &request) { return request.target == "/resource/FAQ_STAFF.htm"; });
    };
    const auto requests = pageRequests();
    // On the first page previous and next have no history to use, so only reload adds a request
    // and exactly one more is expected.
    nav->toolbar()->buttonForItem(page->previousButton())->click();
    nav->toolbar()->buttonForItem(page->nextButton())->click();
    nav->toolbar()->buttonForItem(page->reloadButton())->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pageRequests() == requests + 1 && !page->webView()->isLoading(); }, 20000));
    EXPECT_EQ(page->webView()->url(), QUrl(server.url("/resource/FAQ_STAFF.htm")));
    nav->toolbar()->buttonForItem(page->stopButton())->click();

    // Going back to the caller hides the toolbar.
    nav->popViewController(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav->isToolbarHidden() && !nav->toolbar()->isVisible(); }, 2000));
}

TEST_F(CommonWebviewControllerTest, AHandedSpinnerIsTheOneThatTurnsWhileLoading)
{
    // The spinner belongs to the caller's view, not the page's; the page must animate this one
    // rather than a spinner of its own.
    auto *spinner = new ActivityIndicatorView(ActivityIndicatorView::Style::White, caller->view());
    auto *page = new CommonWebviewController;
    // Handed over before the address is set and before the push, so the page uses it from its
    // first load.
    page->setIndicatorView(spinner);
    page->setUrl(server.url("/resource/FAQ_STAFF.htm"));
    nav->pushViewController(page, true);
    QList<bool> spinning;
    QObject::connect(page->webView(), &WebView::loadStarted, [&] { spinning << spinner->isAnimating(); });

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->webView()->engineView()->title() == "/resource/FAQ_STAFF.htm"; }, 20000));
    EXPECT_EQ(spinning, QList<bool>({true}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinner->isAnimating(); }, 20000));
    EXPECT_EQ(page->indicatorView(), spinner);
}

TEST_F(CommonWebviewControllerTest, StatementTextShowsWithoutAnyFetchAndRefusedAddressesLoadNothing)
{
    // The statement contains an absolute image address on the local server and a relative one; an
    // empty request log afterwards shows that neither was fetched.
    const QString statement = QString("<html><head><title>工资查询</title></head><body><p>实发 8000.00</p>"
                                      "<img src='%1'><img src='logo.png'></body></html>")
                                  .arg(server.url("/tracker.png"));
    // Both set: the text replaces the page; a file address would not have loaded anyway.
    CommonWebviewController *page = open("工资查询", "file:///etc/passwd", statement);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->webView()->engineView()->title() == "工资查询"; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->indicatorView()->isAnimating(); }, 20000));
    // The script round trip makes sure the page has settled before the request log is read.
    ASSERT_TRUE(pageAnswers(page));
    EXPECT_TRUE(server.requests().isEmpty()); // not even a favicon

    // Each refused address must leave the page idle: not loading, spinner still, and its url empty
    // or about:blank.
    for (const QString &address :
         {QString("javascript:alert(1)"), QString("data:text/html,<p>x</p>"), QString("not an address")}) {
        CommonWebviewController *refused = open("x", address);
        ASSERT_TRUE(pageAnswers(refused));
        EXPECT_FALSE(refused->webView()->isLoading()) << address.toStdString();
        EXPECT_FALSE(refused->indicatorView()->isAnimating()) << address.toStdString();
        EXPECT_TRUE(refused->webView()->url().isEmpty() || refused->webView()->url() == QUrl("about:blank"))
            << address.toStdString();
        // Popped without animation so the next address opens from the caller again.
        nav->popViewController(false);
    }
}
