#include "ShellTestSupport.h"

#include <QAccessible>
#include <QTcpServer>

namespace {

using namespace ShellTest;

class ShellLookTest : public AppTest
{
};

// Painter warnings fail any test (see the test main), so this run through the launch failure
// with its animations at a fifth of their real length also shows that every frame paints.
TEST_F(ShellLookTest, LaunchFailureShowsItsToastBeforeTheNoticeAndPaintsCleanly)
{
    Animation::setTimeScale(0.2);
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString deadServer = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    launch(deadServer);
    QWidget *window = delegate->window()->widget();
    auto painted = [window] { return !window->grab().isNull(); };

    ASSERT_TRUE(QTest::qWaitFor([&] { return painted() && !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts, QStringList{"网络请求失败"});
    EXPECT_TRUE(alertMessages().isEmpty()) << "the notice does not cover the toast";

    AlertView *notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted() && (notice = alertWithMessage("连接失败,请重试")); }, kWaitMs));
    EXPECT_TRUE(ProgressHUD::timedHUDsUnder(window).isEmpty()) << "the toast has gone by then";

    QAbstractButton *ok = notice->buttonAtIndex(0);
    UiTest::tap(window, ok->mapTo(window, ok->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted() && delegate->exitStatus == 0; }, kWaitMs));
}

TEST_F(ShellLookTest, LoginFieldsAndTickBoxAreMadeForFingersAndScreenReaders)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    for (QLineEdit *field : {login->loginNameTextField(), login->passwordTextField()})
        EXPECT_GE(field->textMargins().left(), 8) << field->placeholderText().toStdString();

    QPushButton *tick = login->protocolButton();
    EXPECT_GE(tick->width(), 44);
    EXPECT_GE(tick->height(), 44);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(tick);
    ASSERT_TRUE(spoken);
    EXPECT_TRUE(spoken->text(QAccessible::Name).contains("《澜栎川信息平台服务协议》"));
    EXPECT_TRUE(spoken->state().checkable);
    EXPECT_FALSE(spoken->state().checked);

    QWidget *window = delegate->window()->widget();
    UiTest::tap(window, tick->mapTo(window, QPoint(2, tick->height() - 2)));
    EXPECT_TRUE(login->isProtocolSelected()) << "a tap at the corner of the target counts";
    EXPECT_TRUE(spoken->state().checked);
    UiTest::tap(window, tick->mapTo(window, tick->rect().center()));
    EXPECT_FALSE(login->isProtocolSelected());
    EXPECT_FALSE(spoken->state().checked);
}

} // namespace
