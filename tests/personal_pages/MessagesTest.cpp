/*
 * Tests the messages pages. Pushed messages are stored in the local database. The list shows only
 * the signed-in user's messages, newest first, and rows can be read and deleted. Cells cut long
 * text to whole lines, only web links open, and in the background a notification is shown whose
 * activation opens the detail. store() inserts unread MessageDto rows directly, and signInAs()
 * sets only the staff number in the session cache, so tests can arrange the list without the
 * server. The last test reaches the delegate's detail-opening entry through a subclass that makes
 * it public.
 */
#include "PagesTestSupport.h"
#include "support/NamedCases.h"
#include "support/PaintedText.h"

#include "core/ui/CommonWebviewController.h"
#include "platform/push/DesktopNotifier.h"
#include "platform/ui/NavigationItem.h"
#include "shell/personal/MessageCell.h"
#include "shell/personal/MessageDetailViewController.h"
#include "shell/personal/MessageListViewController.h"

#include <QSignalSpy>
#include <QTextBrowser>

namespace {

using namespace PagesTest;

class MessagesTest : public PagesTest::PagesTest
{
protected:
    static MessageCell *cellAt(MessageListViewController *list, int row)
    {
        // Returns null when the row has no cell or the cell is not a MessageCell.
        return qobject_cast<MessageCell *>(list->messageTableView()->cellForRowAtIndexPath({0, row}));
    }
    // Inserts an unread message whose body is the title plus a fixed suffix, and returns the id
    // the insert gave it. A failed insert is recorded as a test failure, but the id is still
    // returned.
    static QVariant store(const QString &title, const QString &time, const QString &staffNo, const QString &url = {})
    {
        MessageDto message;
        message.title = title;
        message.time = time;
        message.msg = title + QStringLiteral("的内容");
        message.url = url;
        message.read = QStringLiteral("0");
        message.staffNo = staffNo;
        EXPECT_TRUE(message.insert());
        return message.id;
    }
    static void signInAs(const QString &staffNo)
    {
        // Only staffNo is set; the list's filter is checked against it below.
        McUserModel user;
        user.staffNo = staffNo;
        UserInfoCache::shareApi()->setMcUserModel(user);
    }
};

TEST_F(MessagesTest, PushedMessageIsListedOpenedMarkedReadAndDeletedForGood)
{
    ASSERT_NO_FATAL_FAILURE(signInWithPush());
    setState(ApplicationState::Active);
    ASSERT_TRUE(server.pushToUser("13800000001", {{"type", "3"},
                                                  {"title", "团建通知"},
                                                  {"msg", "周五下午三点在一楼大厅集合，参加团建活动。"},
                                                  {"url", "http://example.com/a"}}));
    // The pushed message reaches the store asynchronously, so the list is opened only once one row
    // is stored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedMessages().size() == 1; }, kWaitMs));

    auto *list = new MessageListViewController;
    NavigationController *navigation = present(list);
    ASSERT_EQ(list->title(), "我的消息");
    ASSERT_EQ(list->messageArray().size(), 1u);
    MessageCell *cell = cellAt(list, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "团建通知");
    EXPECT_EQ(cell->contentLabel()->text(), "周五下午三点在一楼大厅集合，参加团建活动。");
    // The tip image marks the message as unread.
    EXPECT_TRUE(cell->tipImageView()->isVisible());
    grab(QStringLiteral("message_list"));

    tapRow(list->messageTableView(), 0);
    ASSERT_TRUE(waitUntilOnTop(navigation, "MessageDetailViewController"));
    auto *detail = static_cast<MessageDetailViewController *>(navigation->topViewController());
    EXPECT_EQ(detail->title(), "消息详情");
    EXPECT_EQ(detail->titleLabel()->text(), "团建通知");
    EXPECT_EQ(detail->contentTextView()->toPlainText(), "周五下午三点在一楼大厅集合，参加团建活动。");
    EXPECT_EQ(detail->timeLabel()->text(), storedMessages().front()->time);
    EXPECT_TRUE(detail->moreView()->isVisible());
    // Opening the detail marks the stored message read, and back on the list its tip is gone.
    EXPECT_EQ(storedMessages().front()->read, "1");
    grab(QStringLiteral("message_detail"));

    navigation->popViewController(false);
    ASSERT_TRUE(waitUntilOnTop(navigation, "MessageListViewController"));
    ASSERT_TRUE(cellAt(list, 0));
    EXPECT_FALSE(cellAt(list, 0)->tipImageView()->isVisible());

    // Swiping shows the row's delete button; deleting removes both the row and the stored record.
    swipeRow(list->messageTableView(), 0);
    ASSERT_TRUE(list->messageTableView()->deleteButton()->isVisible());
    grab(QStringLiteral("message_list_delete"));
    QTest::mouseClick(list->messageTableView()->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(list->messageTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(storedMessages().empty());
    grab(QStringLiteral("message_list_empty"));

    // Relaunching and listing again shows that the delete reached the database and not only the
    // table.
    relaunch();
    auto *again = new MessageListViewController;
    present(again);
    EXPECT_TRUE(again->messageArray().empty());
}

TEST_F(MessagesTest, ListShowsOnlyTheSignedInUsersMessagesNewestFirst)
{
    launch();
    // Two messages belong to S0001, one to another staff number and one to none; only S0001's two
    // are expected, newest first.
    store(QStringLiteral("前天的消息"), QStringLiteral("2026-12-12 09:00:00"), QStringLiteral("S0001"));
    store(QStringLiteral("昨天的消息"), QStringLiteral("2026-12-13 09:00:00"), QStringLiteral("S0001"));
    store(QStringLiteral("别人的消息"), QStringLiteral("2026-12-13 10:00:00"), QStringLiteral("S0002"));
    store(QStringLiteral("无主的消息"), QStringLiteral("2026-12-13 11:00:00"), QString());

    signInAs(QStringLiteral("S0001"));
    auto *list = new MessageListViewController;
    present(list);
    ASSERT_EQ(list->messageArray().size(), 2u);
    EXPECT_EQ(cellAt(list, 0)->titleLabel()->text(), "昨天的消息");
    EXPECT_EQ(cellAt(list, 1)->titleLabel()->text(), "前天的消息");

    // Nobody signed in: nothing is anybody's.
    UserInfoCache::shareApi()->setMcUserModel(std::nullopt);
    auto *anonymous = new MessageListViewController;
    present(anonymous);
    EXPECT_TRUE(anonymous->messageArray().empty());
}

// A row is as high as the list makes it: a long text shows the lines that fit it whole and
// ends in "…", never half a line cut through its characters; what looks like markup shows as
// written, and a long title ends in "…" before the time.
TEST_F(MessagesTest, ALongTextShowsTheWholeLinesThatFitItsRowAndEndsInAnEllipsis)
{
    launch();
    MessageDto message;
    message.title = QStringLiteral("班车调整：晚班车发车时间与上车地点的通知");
    message.msg = QStringLiteral("下周一起，<b>晚班车</b>发车时间改为18:30，早班车不变。请各位同事相互转告，"
                                 "如有疑问请联系人事部，电话分机8001。");
    message.time = QStringLiteral("2026-12-12 17:05:00");
    message.read = QStringLiteral("0");
    message.staffNo = QStringLiteral("S0001");
    ASSERT_TRUE(message.insert());
    signInAs(QStringLiteral("S0001"));
    auto *list = new MessageListViewController;
    present(list);
    MessageCell *cell = cellAt(list, 0);
    ASSERT_TRUE(cell);
    QLabel *body = cell->contentLabel();
    // Markup-like text stays plain, so the label's text equals the message exactly.
    EXPECT_EQ(body->text(), message.msg);
    // The label ends inside the cell's height.
    EXPECT_LE(body->geometry().bottom(), cell->height());

    const QList<PaintedText::Line> lines = PaintedText::of(body);
    ASSERT_FALSE(lines.isEmpty());
    // Each painted line must end within the label's content area, so no line is cut through its
    // characters.
    for (const PaintedText::Line &line : lines)
        EXPECT_LE(line.box.bottom(), body->contentsRect().bottom() + 1) << line.text.toStdString();
    // QChar 0x2026 is the horizontal ellipsis; the last painted line must end in it.
    EXPECT_TRUE(lines.last().text.endsWith(QChar(0x2026))) << lines.last().text.toStdString();
    QString shown;
    for (const PaintedText::Line &line : lines)
        shown += line.text;
    // Chopping the ellipsis leaves the shown text, which must be a prefix of the message, so lines
    // are cut and never reworded.
    shown.chop(1);
    EXPECT_TRUE(message.msg.startsWith(shown)) << shown.toStdString();
    UiTest::expectElided(cell->titleLabel());
    // The title's right edge must not pass the time label's left edge.
    EXPECT_LE(cell->titleLabel()->geometry().right(), cell->timeLabel()->geometry().left());
}

TEST_F(MessagesTest, RowWhoseDeleteFailsStays)
{
    launch();
    signInAs(QStringLiteral("S0001"));
    store(QStringLiteral("删不掉"), QStringLiteral("2026-12-13 09:00:00"), QStringLiteral("S0001"));
    auto *list = new MessageListViewController;
    present(list);
    ASSERT_EQ(list->messageArray().size(), 1u);

    // A folder where the database file belongs makes every write fail.
    const QString databasePath = AppDelegate::documentFilePath(AppDelegate::kDatabaseFileName);
    const QString moved = databasePath + QStringLiteral(".moved");
    // The database is reset before the move so the old file is not held open; then the real file
    // is renamed aside and a folder takes its path.
    FmdbormShareApi::shareApi()->reset();
    ASSERT_TRUE(QFile::rename(databasePath, moved));
    ASSERT_TRUE(QDir().mkpath(databasePath));
    FmdbormShareApi::shareApi()->initDatabaseWithPath(databasePath);
    swipeRow(list->messageTableView(), 0);
    QTest::mouseClick(list->messageTableView()->deleteButton(), Qt::LeftButton);
    // The failed delete leaves both the table row and the list's array as they were.
    EXPECT_EQ(list->messageTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(list->messageArray().size(), 1u);

    // Restores in reverse order: reset, remove the folder, rename the file back and reopen it. The
    // stored message must still be there.
    FmdbormShareApi::shareApi()->reset();
    QDir(databasePath).removeRecursively();
    ASSERT_TRUE(QFile::rename(moved, databasePath));
    FmdbormShareApi::shareApi()->initDatabaseWithPath(databasePath);
    EXPECT_EQ(storedMessages().size(), 1u);
}

struct LinkCase
{
    const char *name;
    const char *url;
    bool opens;
};

// Prints a case by its name only.
void PrintTo(const LinkCase &c, std::ostream *out)
{
    *out << c.name;
}

class MessageLinks : public MessagesTest, public ::testing::WithParamInterface<LinkCase>
{};

TEST_P(MessageLinks, OnlyWebAddressesOpen)
{
    launch();
    signInAs(QStringLiteral("S0001"));
    const QVariant id = store(QStringLiteral("带链接"), QStringLiteral("2026-12-13 09:00:00"), QStringLiteral("S0001"),
                              QString::fromUtf8(GetParam().url));
    MessageDto query;
    // Reads the stored row back by its id, so the detail gets the message as the store holds it.
    query.queryWithWhereStr_orderBy(QStringLiteral(" id = ?"), QString(), {id});
    auto *detail = new MessageDetailViewController;
    detail->setMessageDto(std::unique_ptr<MessageDto>(static_cast<MessageDto *>(query.takeRecordArray().first())));
    NavigationController *navigation = present(detail);

    // The more view appears only for http and https links. The button press is tried anyway and
    // must push nothing in the other cases.
    EXPECT_EQ(detail->moreView()->isVisible(), GetParam().opens);
    detail->moreButtonPressed();
    if (!GetParam().opens) {
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        return;
    }
    ASSERT_TRUE(waitUntilOnTop(navigation, "CommonWebviewController"));
    auto *page = static_cast<CommonWebviewController *>(navigation->topViewController());
    EXPECT_EQ(page->url(), QString::fromUtf8(GetParam().url));
    EXPECT_EQ(page->title(), "带链接");
}

// Empty, script, file and relative addresses must not open; only http and https do.
INSTANTIATE_TEST_SUITE_P(Messages, MessageLinks,
                         ::testing::Values(LinkCase{"Http", "http://127.0.0.1:9/page.htm", true},
                                           LinkCase{"Https", "https://127.0.0.1:9/page.htm", true},
                                           LinkCase{"Empty", "", false},
                                           LinkCase{"Script", "javascript:alert(1)", false},
                                           LinkCase{"File", "file:///etc/passwd", false},
                                           LinkCase{"Relative", "/resource/a.htm", false}),
                         NamedCases::ByName());

TEST_F(MessagesTest, BackgroundPushIsAnnouncedAndItsBannerOpensTheDetail)
{
    // Notifications go over the D-Bus session bus; without one the test is skipped.
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    // Who owns the notification service's name matters to the very end.
    NotificationBusLock bus;
    ASSERT_NO_FATAL_FAILURE(signInWithPush());
    // Makes the delegate open the real detail screen when a banner is activated.
    delegate->opensRealMessageDetail = true;
    // In the background, a push is announced with a desktop notification.
    setState(ApplicationState::Background);
    {
        // A fake notification service on the bus records banners and can activate them; it lives
        // only for this block.
        FakeNotificationService banners;
        ASSERT_TRUE(banners.isRegistered());
        ASSERT_TRUE(server.pushToUser("13800000001",
                                      {{"type", "3"}, {"title", "班车调整"}, {"msg", "明早班车提前十分钟发车。"}}));
        // Shown, and the service's answer is back with the application.
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->notifier()->pendingCount() == 1; }, kWaitMs));
        ASSERT_EQ(banners.banners().size(), 1);
        EXPECT_EQ(banners.banners().first().summary, "班车调整");
        EXPECT_EQ(banners.banners().first().body, "明早班车提前十分钟发车。");
        ASSERT_EQ(storedMessages().size(), 1u);
        EXPECT_EQ(storedMessages().front()->read, "0");

        // Activating the banner opens the detail in its own navigation stack as the delegate's
        // root, and marks the message read.
        banners.activate(banners.banners().first().id);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *nav = qobject_cast<NavigationController *>(delegate->appRootViewController());
                return nav && qobject_cast<MessageDetailViewController *>(nav->topViewController())
                       && nav->topViewController()->appearanceState() == ViewController::AppearanceState::Appeared;
            },
            kWaitMs));
        auto *nav = qobject_cast<NavigationController *>(delegate->appRootViewController());
        auto *detail = static_cast<MessageDetailViewController *>(nav->topViewController());
        EXPECT_EQ(detail->titleLabel()->text(), "班车调整");
        EXPECT_FALSE(detail->moreView()->isVisible());
        // Its own stack: the back item closes it.
        EXPECT_NE(detail->navigationItem()->leftBarButtonItem(), nullptr);
        EXPECT_EQ(storedMessages().front()->read, "1");
        grab(QStringLiteral("message_detail_from_banner"));
        // Going back closes that stack, so the root is no longer a navigation controller.
        detail->back();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !qobject_cast<NavigationController *>(delegate->appRootViewController()); }, kWaitMs));

        // A message deleted before its banner is tapped opens nothing.
        ASSERT_TRUE(server.pushToUser("13800000001", {{"type", "3"}, {"title", "已删除"}, {"msg", "内容"}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->notifier()->pendingCount() == 1; }, kWaitMs));
        ASSERT_EQ(banners.banners().size(), 2);
        ASSERT_EQ(storedMessages().size(), 2u);
        // The second message is deleted from the store before its banner is activated. Activating
        // it then opens nothing and leaves nothing pending.
        MessageDto().deleteWithWhereStr(QStringLiteral(" id = ?"), {storedMessages().back()->id});
        banners.activate(banners.banners().last().id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->notifier()->pendingCount() == 0; }, kWaitMs));
        EXPECT_FALSE(qobject_cast<NavigationController *>(delegate->appRootViewController()));
    }

    // Without a notification service the message is kept and nothing else happens.
    ASSERT_TRUE(FakeNotificationService::waitUntilAbsent());
    ViewController *topBefore = delegate->appRootViewController();
    // The spy is made before the push, since the push call runs the event loop.
    QSignalSpy answered(delegate->notifier(), &DesktopNotifier::notified);
    // The push call runs the event loop, so the answer may already be in before waiting for it.
    ASSERT_TRUE(server.pushToUser("13800000001", {{"type", "3"}, {"title", "无人提醒"}, {"msg", "内容"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, kWaitMs));
    // With no service present, the notifier's signal is expected to carry 0, and the message is
    // still stored.
    EXPECT_EQ(answered.first().first().toUInt(), 0u);
    EXPECT_EQ(storedMessages().size(), 2u);
    // The root screen is the same one as before the push.
    EXPECT_EQ(delegate->appRootViewController(), topBefore);
}

// The start-up's entry as the application has it, open for the test.
class OpeningDelegate : public AppDelegate
{
public:
    using AppDelegate::AppDelegate;
    using AppDelegate::messageDetailViewController;
};

TEST_F(MessagesTest, PushEntryOpensADetailUnlessTheMessageWasDeletedSince)
{
    launch();
    const QVariant kept =
        store(QStringLiteral("保存的"), QStringLiteral("2026-12-13 09:00:00"), QStringLiteral("S0001"));
    const QVariant gone =
        store(QStringLiteral("删掉的"), QStringLiteral("2026-12-13 10:00:00"), QStringLiteral("S0001"));
    ASSERT_TRUE(MessageDto().deleteWithWhereStr(QStringLiteral(" id = ?"), {gone}));
    const auto message = [](const QVariant &id) {
        auto record = std::make_unique<MessageDto>();
        record->id = id;
        record->title = QStringLiteral("标题");
        return record;
    };

    OpeningDelegate entry(configFor(server.rootUrl()));
    // A null message gives no screen, and so does one already deleted from the store.
    EXPECT_EQ(entry.messageDetailViewController(nullptr), nullptr);
    EXPECT_EQ(entry.messageDetailViewController(message(gone)), nullptr);
    // A message still in the store gives a detail marked as coming from a notification; the
    // unique_ptr frees it at the end.
    std::unique_ptr<ViewController> screen(entry.messageDetailViewController(message(kept)));
    auto *detail = qobject_cast<MessageDetailViewController *>(screen.get());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isFromNotification());
    EXPECT_EQ(detail->messageDto()->id, kept);

    // One the store refused is shown as it came, and opening it writes nothing.
    auto *shown = qobject_cast<MessageDetailViewController *>(entry.messageDetailViewController(message(QVariant())));
    ASSERT_TRUE(shown);
    // Presenting puts the detail in a navigation controller, which is made its parent.
    shown->setParent(present(shown));
    EXPECT_EQ(shown->titleLabel()->text(), "标题");
    // Only the one stored message remains; showing the unstored message wrote no row.
    EXPECT_EQ(storedMessages().size(), 1u);
}

} // namespace
