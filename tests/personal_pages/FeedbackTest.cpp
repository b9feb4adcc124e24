/*
 * Tests the feedback page pushed over a plain screen. The tests cover choosing a kind in the
 * popup, a complaint tied to an order, refusal of empty text, failed sends that keep the text,
 * keyboard handling and text made only of blanks. open() presents the opener and pushes the page,
 * and closed() waits for the stack to be back to the opener. lastFeedback() and feedbackCount()
 * read what the development server recorded for the feedback add call. The kind test runs once for
 * each index 0 to 3 of the page's feedTypes table and is named after that kind's moduleType.
 */
#include "PagesTestSupport.h"

#include "support/KeyWalk.h"

#include "shell/personal/FeedbackViewController.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace PagesTest;

class FeedbackTest : public PagesTest::PagesTest
{
protected:
    // The feedback screen pushed over a screen it can go back to, as the about page opens it.
    FeedbackViewController *open(std::optional<OrderModel> order = std::nullopt)
    {
        // The opener gives the page a screen to pop back to, so a send or Esc that closes the page
        // shows as the stack shrinking to one.
        auto *opener = new CommonViewController;
        m_navigation = present(opener);
        auto *feedback = new FeedbackViewController;
        // An order makes the page a complaint about that order; without one it is general
        // feedback.
        if (order)
            feedback->setOrdeModel(*order);
        m_navigation->pushViewController(feedback, false);
        (void)waitUntilOnTop(m_navigation, "FeedbackViewController");
        return feedback;
    }
    bool closed() const
    {
        return QTest::qWaitFor(
            [&] {
                // Closed means only the opener remains and it has finished appearing, not just
                // that the pop has begun.
                return m_navigation->viewControllers().size() == 1
                       && m_navigation->topViewController()->appearanceState()
                              == ViewController::AppearanceState::Appeared;
            },
            kWaitMs);
    }
    QMap<QString, QString> lastFeedback()
    {
        const QList<QMap<QString, QString>> calls = callsTo(server, "mc.feedback.add");
        // value() at index -1 returns an empty map when nothing was sent, so tests then see empty
        // fields rather than crashing.
        return calls.value(calls.size() - 1);
    }
    int feedbackCount() { return int(callsTo(server, "mc.feedback.add").size()); }

    NavigationController *m_navigation = nullptr;
};

class FeedbackKinds : public FeedbackTest, public ::testing::WithParamInterface<int>
{};

TEST_P(FeedbackKinds, ChosenKindReachesTheServer)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    FeedbackViewController *feedback = open();
    const int tag = GetParam();
    // The parameter indexes the page's kind table. The kind's name is expected in the label after
    // choosing, and its moduleType in the request.
    const FeedbackViewController::FeedType &kind = FeedbackViewController::feedTypes().at(tag);
    EXPECT_EQ(feedback->title(), "意见反馈");
    // Before any choice, the label shows the system feedback kind.
    EXPECT_EQ(feedback->dispalyTypeLabel()->text(), "系统反馈");
    EXPECT_TRUE(feedback->contentLabel()->isVisible());
    // Only the first case takes the screenshots, since every kind looks the same before it is
    // chosen.
    if (tag == 0)
        grab(QStringLiteral("feedback"));

    QTest::mouseClick(feedback->typeButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedback->typePopView()->isVisible(); }, kWaitMs));
    // Without an order there is no complaint to choose.
    EXPECT_FALSE(feedback->optionButton(FeedbackViewController::kComplaintTag)->isVisible());
    EXPECT_EQ(feedback->typePopView()->height(), FeedbackViewController::kPopupHeight);
    if (tag == 0)
        grab(QStringLiteral("feedback_kind_chooser"));
    QTest::mouseClick(feedback->optionButton(tag), Qt::LeftButton);
    // The tick for the chosen tag shows at once, before the popup hides.
    EXPECT_TRUE(feedback->selectTypeImageView(tag)->isVisible());
    // The chooser stays a moment so the tick is seen.
    EXPECT_TRUE(feedback->typePopView()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !feedback->typePopView()->isVisible(); }, kWaitMs));
    EXPECT_EQ(feedback->dispalyTypeLabel()->text(), QString::fromUtf8(kind.name));

    feedback->contentTextView()->setPlainText(QStringLiteral("希望增加夜间班车"));
    // Setting the text hides the placeholder label.
    EXPECT_FALSE(feedback->contentLabel()->isVisible());
    QTest::mouseClick(feedback->commitButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("反馈成功")); }, kWaitMs));
    ASSERT_TRUE(closed());
    const QMap<QString, QString> sent = lastFeedback();
    EXPECT_EQ(sent.value("content"), "希望增加夜间班车");
    EXPECT_EQ(sent.value("moduleType"), QString::fromLatin1(kind.moduleType));
    // Every kind is sent with userType 2 and an os field that starts with iOS and ends with the
    // build version.
    EXPECT_EQ(sent.value("userType"), "2");
    EXPECT_TRUE(sent.value("os").startsWith("iOS;")) << sent.value("os").toStdString();
    EXPECT_TRUE(sent.value("os").endsWith(";" STAFFRIDE_VERSION)) << sent.value("os").toStdString();
    // Without an order, the order id and type go as empty strings.
    EXPECT_EQ(sent.value("orderId"), "");
    EXPECT_EQ(sent.value("orderType"), "");
}

INSTANTIATE_TEST_SUITE_P(Feedback, FeedbackKinds, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // Test names come from the kind's moduleType, so each case reads as
                             // the kind it sends.
                             return std::string(FeedbackViewController::feedTypes().at(info.param).moduleType);
                         });

TEST_F(FeedbackTest, ComplaintAboutAnOrderNamesItAndKeepsItsKind)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    OrderModel order;
    order.orderId = QStringLiteral("5");
    order.orderType = QStringLiteral("1");
    order.mcDriver.name = QStringLiteral("赵师傅");
    FeedbackViewController *complaint = open(order);
    // The order id and the driver's name are put into the label's text.
    EXPECT_EQ(complaint->contentLabel()->text(), "您将投诉订单号为5的赵师傅。");
    EXPECT_EQ(complaint->dispalyTypeLabel()->text(), "用户投诉");
    // An order fixes the kind to MT_COMPLAINT.
    EXPECT_EQ(complaint->feedTypeString(), "MT_COMPLAINT");
    grab(QStringLiteral("feedback_complaint"));
    QTest::mouseClick(complaint->typeButton(), Qt::LeftButton);
    // The handler is also called directly; the popup must stay hidden either way.
    complaint->typeButtonPressed();
    EXPECT_FALSE(complaint->typePopView()->isVisible());

    complaint->contentTextView()->setPlainText(QStringLiteral("司机迟到二十分钟"));
    QTest::mouseClick(complaint->commitButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("反馈成功")); }, kWaitMs));
    ASSERT_TRUE(closed());
    const QMap<QString, QString> sent = lastFeedback();
    EXPECT_EQ(sent.value("moduleType"), "MT_COMPLAINT");
    EXPECT_EQ(sent.value("orderId"), "5");
    EXPECT_EQ(sent.value("orderType"), "1");
    EXPECT_EQ(sent.value("content"), "司机迟到二十分钟");
}

TEST_F(FeedbackTest, EmptyTextIsRefusedAndFailedSendsKeepTheText)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    // An order the server does not know, so sending is answered with an error code and message.
    OrderModel othersOrder;
    othersOrder.orderId = QStringLiteral("9");
    othersOrder.orderType = QStringLiteral("1");
    FeedbackViewController *feedback = open(othersOrder);

    // Empty text is refused on the page itself: a toast appears and no request is made.
    QTest::mouseClick(feedback->commitButton(), Qt::LeftButton);
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("请输入您的宝贵意见")));
    EXPECT_EQ(feedbackCount(), 0);

    feedback->contentTextView()->setPlainText(QStringLiteral("不是我的订单"));
    QTest::mouseClick(feedback->commitButton(), Qt::LeftButton);
    // The server's error is shown as its code, a colon and its description.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("0301 : 没有这个订单")); }, kWaitMs));
    // Only the next send fails at the transport level; the page must stay open and keep the typed
    // text.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.feedback.add"), QStringLiteral("http500")));
    QTest::mouseClick(feedback->commitButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return toasts.texts.contains(QStringLiteral("请求失败联系管理员服务器连接失败")); }, kWaitMs));
    grab(QStringLiteral("feedback_failed"));
    EXPECT_EQ(m_navigation->topViewController(), feedback);
    EXPECT_EQ(feedback->contentTextView()->toPlainText(), "不是我的订单");
}

TEST_F(FeedbackTest, ReturnWritesNewLinesCtrlReturnSendsAndTabWalksTheForm)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    FeedbackViewController *feedback = open();
    QWidget *window = feedback->view()->window();
    // KeyWalk needs an active window so that key events and focus reach the form.
    ASSERT_TRUE(KeyWalk::activate(window));
    KeyWalk::expectTabWalksInVisualOrder(window);

    QPlainTextEdit *text = feedback->contentTextView();
    text->setFocus();
    // Ctrl+Return goes through the same check as the send button, so with empty text it only shows
    // the refusal toast.
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("请输入您的宝贵意见"))) << "the button's own check";
    QTest::keyClicks(text, "late");
    // Plain Return inserts a new line instead of sending.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "again");
    EXPECT_EQ(text->toPlainText(), "late\nagain");
    EXPECT_EQ(feedbackCount(), 0);

    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedbackCount() == 1; }, kWaitMs));
    EXPECT_EQ(lastFeedback().value("content"), "late\nagain");
}

TEST_F(FeedbackTest, EscClosesTheKindChooserOnlyByAChoiceAndThenGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    FeedbackViewController *feedback = open();
    ASSERT_TRUE(KeyWalk::activate(feedback->view()->window()));
    QTest::mouseClick(feedback->typeButton(), Qt::LeftButton);
    ASSERT_TRUE(feedback->typePopView()->isVisible());
    // Esc while the chooser is open neither hides it nor leaves the page.
    QTest::keyClick(feedback->view()->window(), Qt::Key_Escape);
    EXPECT_TRUE(feedback->typePopView()->isVisible()) << "the chooser has no cancel: taps around it do nothing too";
    EXPECT_EQ(m_navigation->topViewController(), feedback);

    // Choosing a kind closes the chooser; after that, Esc goes back.
    QTest::mouseClick(feedback->optionButton(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !feedback->typePopView()->isVisible(); }, kWaitMs));
    QTest::keyClick(feedback->view()->window(), Qt::Key_Escape);
    EXPECT_TRUE(closed());
}

TEST_F(FeedbackTest, TextOfBlanksIsSent)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
    FeedbackViewController *feedback = open();
    // Text of spaces only is not refused as empty; it is sent unchanged.
    feedback->contentTextView()->setPlainText(QStringLiteral("   "));
    QTest::mouseClick(feedback->commitButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return feedbackCount() == 1; }, kWaitMs));
    EXPECT_EQ(lastFeedback().value("content"), "   ");
}

} // namespace
