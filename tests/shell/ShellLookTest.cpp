/*
 * Checks how the shell looks and responds. One test runs the launch failure sequence against a
 * closed port. Another checks the sizes and accessibility of the login fields and the agreement
 * tick box. The rest check that the launch screen and the prebuilt PNG pictures paint the same
 * pixels as their SVGs. While waiting, the tests grab the window, so each poll also paints a
 * frame.
 */
#include "ShellTestSupport.h"

#include "platform/ui/Images.h"
#include "shell/app/LaunchArtView.h"

#include <QAccessible>
#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTcpServer>

namespace {

using namespace ShellTest;

class ShellLookTest : public AppTest
{};

// Painter warnings fail any test (see the test main), so this run through the launch failure
// with its animations at a fifth of their real length also shows that every frame paints.
TEST_F(ShellLookTest, LaunchFailureShowsItsToastBeforeTheNoticeAndPaintsCleanly)
{
    // Animations run at a fifth of their length, so the frames between their start and end are
    // painted.
    Animation::setTimeScale(0.2);
    // Listening and then closing leaves a local port with nothing behind it, so the launch's
    // requests fail.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString deadServer = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    launch(deadServer);
    QWidget *window = delegate->window()->widget();
    // grab paints the window, so every poll that calls it also exercises painting.
    auto painted = [window] { return !window->grab().isNull(); };

    ASSERT_TRUE(QTest::qWaitFor([&] { return painted() && !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts, QStringList{"网络请求失败"});
    // The toast must come before the notice, not under it.
    EXPECT_TRUE(alertMessages().isEmpty()) << "the notice does not cover the toast";

    AlertView *notice = nullptr;
    // The assignment inside the condition keeps the alert that was found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted() && (notice = alertWithMessage("连接失败,请重试")); }, kWaitMs));
    EXPECT_TRUE(ProgressHUD::timedHUDsUnder(window).isEmpty()) << "the toast has gone by then";

    QAbstractButton *ok = notice->buttonAtIndex(0);
    // Tapping OK must lead to exit status 0, which the exit handler set by launch records.
    UiTest::tap(window, ok->mapTo(window, ok->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted() && delegate->exitStatus == 0; }, kWaitMs));
}

TEST_F(ShellLookTest, LoginFieldsAndTickBoxAreMadeForFingersAndScreenReaders)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    // Text must start at least 8 pixels in from the left edge of each field.
    for (QLineEdit *field : {login->loginNameTextField(), login->passwordTextField()})
        EXPECT_GE(field->textMargins().left(), 8) << field->placeholderText().toStdString();

    QPushButton *tick = login->protocolButton();
    // 44 by 44 pixels is the smallest tap target this test accepts.
    EXPECT_GE(tick->width(), 44);
    EXPECT_GE(tick->height(), 44);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(tick);
    ASSERT_TRUE(spoken);
    EXPECT_TRUE(spoken->text(QAccessible::Name).contains("《澜栎川信息平台服务协议》"));
    EXPECT_TRUE(spoken->state().checkable);
    EXPECT_FALSE(spoken->state().checked);

    QWidget *window = delegate->window()->widget();
    // A tap 2 pixels in from the bottom-left corner must still toggle the box.
    UiTest::tap(window, tick->mapTo(window, QPoint(2, tick->height() - 2)));
    EXPECT_TRUE(login->isProtocolSelected()) << "a tap at the corner of the target counts";
    EXPECT_TRUE(spoken->state().checked);
    UiTest::tap(window, tick->mapTo(window, tick->rect().center()));
    EXPECT_FALSE(login->isProtocolSelected());
    EXPECT_FALSE(spoken->state().checked);
}

// The launch screen keeps only the part of its artwork that stands out from the plain ground;
// painted, it is the whole artwork all the same.
TEST_F(ShellLookTest, LaunchScreenPaintsTheWholeArtwork)
{
    LaunchArtView art;
    ASSERT_TRUE(art.isLoaded());
    art.resize(320, 568);
    // Both images are brought to RGB32, so the pixels compare without alpha.
    const QImage picture = art.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Saved beside the run for inspection; the test does not read it back.
    picture.save(QStringLiteral("launch_screen.png"));

    QSvgRenderer svg(QStringLiteral(":/images/launch_bg.svg"));
    QImage expected(320, 568, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    svg.render(&painter);
    painter.end();
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), expected.size());
    int differing = 0;
    // Counts every differing pixel rather than stopping at the first one.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += picture.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// The start's pictures drawn at build time are their SVGs as the SVG support would draw them.
TEST_F(ShellLookTest, PicturesDrawnAtBuildTimeAreTheirArtwork)
{
    const QStringList drawn = QDir(QStringLiteral(":/images")).entryList({QStringLiteral("*.png")});
    int compared = 0;
    for (const QString &file : drawn) {
        // chopped(4) drops ".png" to give the name Images::named looks up.
        const QString name = file.chopped(4);
        const QString svgPath = QStringLiteral(":/images/") + name + QStringLiteral(".svg");
        // PNGs with no SVG of the same name are skipped.
        if (!QFile::exists(svgPath))
            continue;
        SCOPED_TRACE(name.toStdString());
        QPixmap fromSvg;
        ASSERT_TRUE(fromSvg.load(svgPath));
        const QImage expected = fromSvg.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage picture = Images::named(name).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(picture, expected);
        ++compared;
    }
    // At least three pairs must have been compared, so a resource folder without pairs cannot
    // pass.
    EXPECT_GE(compared, 3);
}

} // namespace
