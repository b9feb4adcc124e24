/*
 * Tests WebView, a wrapper around QWebEngineView, against a local fake HTTP server: only http(s)
 * addresses start a load, links and scripted navigations to other schemes are refused, history and
 * reload work, a stopped load counts as a failure, and HTML text loaded directly runs no scripts
 * and fetches nothing. The fixture records WebView's load signals as strings in events, which
 * tests wait on, and the server answers every request with a page titled by its request target
 * that links to several schemes. evaluate runs script in the page and spins the event loop until
 * it answers, so every check after an action sees the page's state once that action has been
 * handled.
 */
#include "platform/ui/WebView.h"

#include "support/FakeHttpServer.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Runs a script in the page's own isolated world, which works with page scripts off, and
// waits for its answer.
QVariant evaluate(WebView &view, const QString &script)
{
    QVariant result;
    bool done = false;
    // The callback writes into locals captured by reference, which is only sound because the wait
    // below keeps this frame alive until the callback has run or the wait has timed out.
    view.engineView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // On timeout a test failure is recorded and an invalid QVariant is returned, which converts to
    // zero or an empty value.
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        ADD_FAILURE() << "the page never answered " << script.toStdString();
    return result;
}

// A real mouse click (a user gesture) in the middle of the element with the given id.
void clickElement(WebView &view, const QString &id)
{
    // The page gives the element's centre in its own coordinates; the event is sent at the same
    // point on the view's focus proxy, the widget that takes input for the page.
    const QVariantList centre = evaluate(view, QString("(() => { const r = document.getElementById('%1')"
                                                       ".getBoundingClientRect(); return [r.x + r.width / 2, "
                                                       "r.y + r.height / 2]; })()")
                                                   .arg(id))
                                    .toList();
    QWidget *surface = view.engineView()->focusProxy();
    const QPoint at(centre.value(0).toInt(), centre.value(1).toInt());
    QTest::mouseMove(surface, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
}

struct WebViewTest : ::testing::Test
{
    FakeHttpServer server;
    WebView view;
    QStringList events;

    void SetUp() override
    {
        view.resize(320, 480);
        view.show();
        QObject::connect(&view, &WebView::loadStarted, [this] { events << "started"; });
        QObject::connect(&view, &WebView::loadFinished, [this] { events << "finished"; });
        QObject::connect(&view, &WebView::loadFailed, [this] { events << "failed"; });
        // The refused event carries the scheme, such as "refused http", so a test can wait for a
        // refusal of one particular scheme.
        QObject::connect(&view, &WebView::navigationRefused,
                         [this](const QUrl &url) { events << "refused " + url.scheme(); });
        server.setHandler([](const FakeHttpServer::Request &request) {
            FakeHttpServer::Response response{200, "text/html; charset=utf-8", {}};
            // The title echoes the request target, so document.title shows which page is loaded;
            // the link with id inner is a span inside an anchor, so a click on an element within a
            // link is tried too.
            response.body = "<html><head><title>" + request.target
                            + "</title></head><body>"
                              "<a id=file href='file:///etc/hostname'>f</a>"
                              "<a id=data href='data:text/html,<b>x</b>'>d</a>"
                              "<a id=custom href='weixin://open'>c</a>"
                              "<a id=script href='javascript:document.title=\"ran\"'>s</a>"
                              "<a id=about href='about:blank'><span id=inner>a</span></a>"
                              "<a id=next href='/next'>n</a></body></html>";
            return response;
        });
    }

    bool waitForEvent(const QString &event)
    {
        return QTest::qWaitFor([&] { return events.contains(event); }, 20000);
    }

    int requestsFor(const QByteArray &target) const
    {
        int count = 0;
        // Counts exact matches of the target, so a reload of /next adds exactly one.
        for (const auto &request : server.requests())
            count += request.target == target;
        return count;
    }
};

} // namespace

TEST_F(WebViewTest, FirstPageMustBeAnHttpAddress)
{
    QTemporaryDir dir;
    // Covers a local file, data, script and other schemes, text that is no address at all, and an
    // http address with no host.
    for (const QString &address : {QString("file://%1").arg(dir.path()), QString("data:text/html,<p>hi</p>"),
                                   QString("javascript:alert(1)"), QString("ftp://127.0.0.1/x"), QString("tel:10086"),
                                   QString("about:blank"), QString("not an address"), QString("http://")}) {
        events.clear();
        EXPECT_FALSE(view.loadRequest(QUrl(address))) << address.toStdString();
        EXPECT_FALSE(events.contains("started")) << address.toStdString();
    }
    // Nothing refused may have loaded, so the view is still at its initial empty or blank page.
    EXPECT_TRUE(view.url().isEmpty() || view.url() == QUrl("about:blank"));
    // A page that does load marks the end: none of the refused ones started before it.
    events.clear();
    ASSERT_TRUE(view.loadRequest(QUrl(server.url("/first"))));
    ASSERT_TRUE(waitForEvent("finished"));
    // Exactly one start means none of the refused addresses began loading later.
    EXPECT_EQ(events.count("started"), 1);
}

TEST_F(WebViewTest, LinksToOtherSchemesAreRefusedAndHistoryWorks)
{
    ASSERT_TRUE(view.loadRequest(QUrl(server.url("/first"))));
    ASSERT_TRUE(waitForEvent("finished"));
    EXPECT_EQ(events.first(), "started");
    EXPECT_FALSE(view.canGoBack());
    EXPECT_FALSE(view.canGoForward());

    // Clicks on links that do not go to http(s) are stopped in the page, whatever the scheme.
    QList<QUrl> shown;
    QObject::connect(view.engineView(), &QWebEngineView::urlChanged, [&](const QUrl &url) { shown << url; });
    for (const QString link : {"file", "data", "custom", "script", "inner"}) {
        clickElement(view, link);
        // The page's answer comes after the click has been handled.
        EXPECT_EQ(evaluate(view, "document.title").toString(), "/first") << link.toStdString();
        EXPECT_EQ(view.url(), QUrl(server.url("/first"))) << link.toStdString();
    }
    // A navigation made any other way is refused by the page itself.
    evaluate(view, "location.href = 'weixin://open'");
    ASSERT_TRUE(waitForEvent("refused weixin"));
    EXPECT_EQ(view.url(), QUrl(server.url("/first")));
    // No refused link or script ever changed the engine view's URL, not even for a moment.
    EXPECT_TRUE(shown.isEmpty());

    events.clear();
    clickElement(view, "next");
    ASSERT_TRUE(waitForEvent("finished"));
    EXPECT_EQ(view.url(), QUrl(server.url("/next")));
    ASSERT_TRUE(view.canGoBack());

    events.clear();
    view.goBack();
    // Going back or forward is done only when both the URL matches and loading has stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.url() == QUrl(server.url("/first")) && !view.isLoading(); }, 20000));
    EXPECT_TRUE(view.canGoForward());
    view.goForward();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.url() == QUrl(server.url("/next")) && !view.isLoading(); }, 20000));

    const int before = requestsFor("/next");
    events.clear();
    view.reload();
    ASSERT_TRUE(waitForEvent("finished"));
    // The reload must hit the server again, not be answered from a cache.
    EXPECT_EQ(requestsFor("/next"), before + 1);
}

TEST_F(WebViewTest, StoppedLoadReportsAFailure)
{
    // The response built with its fourth field true keeps the load in progress until stopLoading
    // is called; the test waits until loading is under way before stopping.
    server.setHandler([](const FakeHttpServer::Request &) { return FakeHttpServer::Response{200, "", "", true}; });
    ASSERT_TRUE(view.loadRequest(QUrl(server.url("/stall"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isLoading(); }, 20000));
    view.stopLoading();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isLoading(); }, 20000));
    // A stopped load must report failed and never finished.
    EXPECT_FALSE(events.contains("finished"));
    EXPECT_TRUE(events.contains("failed"));
}

TEST_F(WebViewTest, HtmlTextRendersWithoutScriptsOrAnyFetch)
{
    QTemporaryDir dir;
    const QString localImage = dir.filePath("local.png");
    QImage pixel(8, 8, QImage::Format_RGB32);
    pixel.fill(Qt::green);
    ASSERT_TRUE(pixel.save(localImage));

    const QString html = QString("<html><head><title>工资条</title>"
                                 "<link rel=stylesheet href='%1'><script src='%2'></script></head><body>"
                                 "<a id=out href='%6'>out</a>"
                                 "<p id=pay>实发工资 1234.56</p>"
                                 "<img id=remote src='%3'><img id=local src='file://%4'><img id=relative src='x.png'>"
                                 "<iframe src='%5'></iframe>"
                                 "<script>document.title = 'script ran';</script>"
                                 "</body></html>")
                             .arg(server.url("/style.css"), server.url("/script.js"), server.url("/remote.png"),
                                  localImage, server.url("/frame"), server.url("/out"));
    view.loadHTMLString(html);
    ASSERT_TRUE(waitForEvent("finished"));

    EXPECT_EQ(view.engineView()->title(), "工资条");
    EXPECT_EQ(evaluate(view, "document.getElementById('pay').textContent").toString(), "实发工资 1234.56");
    // A naturalWidth of 0 means the image was never loaded, whether from the server, from a local
    // file or by a relative path.
    for (const char *image : {"remote", "local", "relative"})
        EXPECT_EQ(evaluate(view, QString("document.getElementById('%1').naturalWidth").arg(image)).toInt(), 0) << image;

    events.clear();
    clickElement(view, "out");
    // Even an http link is refused from HTML text loaded this way, and the page content stays as
    // it was.
    ASSERT_TRUE(waitForEvent("refused http"));
    EXPECT_EQ(evaluate(view, "document.getElementById('pay').textContent").toString(), "实发工资 1234.56");
    EXPECT_EQ(view.engineView()->title(), "工资条");

    // Reloading shows the same closed text again.
    events.clear();
    view.reload();
    ASSERT_TRUE(waitForEvent("finished"));
    EXPECT_EQ(evaluate(view, "document.getElementById('pay').textContent").toString(), "实发工资 1234.56");
    EXPECT_EQ(view.engineView()->title(), "工资条");
    // One more answer from the page: whatever it fetched would have been asked for by now.
    EXPECT_EQ(evaluate(view, "document.images.length").toInt(), 3);
    // The stylesheet, the scripts, the images, the iframe and the link must not have produced a
    // single request to the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

// The engine's own texts, the page's context menu among them, are Chinese: its translation comes
// with the engine.
TEST_F(WebViewTest, ThePagesContextMenuSpeaksChinese)
{
    QWebEnginePage *page = view.engineView()->page();
    // The actions' texts are read straight from the page, with nothing loaded, so only the
    // engine's own translation is checked.
    EXPECT_EQ(page->action(QWebEnginePage::Back)->text().toStdString(), "后退");
    EXPECT_EQ(page->action(QWebEnginePage::Copy)->text().toStdString(), "复制");
    EXPECT_EQ(page->action(QWebEnginePage::Reload)->text().toStdString(), "重新加载");
}
