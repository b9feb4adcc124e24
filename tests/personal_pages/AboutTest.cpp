/*
 * Tests the about page against the development server. Its three rows and its protocol button each
 * push the page they name. The update row asks the server about versions and then shows either a
 * toast, an optional prompt or a mandatory prompt. The QR page shows the server's image, or a
 * built-in one when the address cannot be loaded. Every test uses launch(), present() and the
 * server from PagesTest. The update cases are table-driven through UpdateCase, and each is named
 * in test output by its name field.
 */
#include "PagesTestSupport.h"
#include "support/NamedCases.h"

#include "core/ui/AppUpdateUtil.h"
#include "core/ui/CommonWebviewController.h"
#include "core/util/AppConfig.h"
#include "platform/ui/Images.h"
#include "platform/ui/View.h"
#include "shell/personal/AboutViewController.h"
#include "shell/personal/FeedbackViewController.h"
#include "shell/personal/QRcodeViewController.h"

#include <QPushButton>

namespace {

using namespace PagesTest;

class AboutTest : public PagesTest::PagesTest
{
protected:
    // Finds the version label by tag inside the row's cell; returns null when the row has no cell.
    static QWidget *versionLabel(AboutViewController *about, int row)
    {
        TableViewCell *cell = about->itemTableView()->cellForRowAtIndexPath({0, row});
        return cell ? View::viewWithTag(cell, AboutViewController::kVersionLabelTag) : nullptr;
    }
};

TEST_F(AboutTest, RowsOpenTheirPagesAndOnlyTheUpdateRowShowsTheVersion)
{
    launch();
    auto *about = new AboutViewController;
    NavigationController *navigation = present(about);
    EXPECT_EQ(about->title(), "关于");
    ASSERT_EQ(about->itemTableView()->numberOfRowsInSection(0), 3);
    // Every row carries a version label, but only the update row shows it.
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(versionLabel(about, row)) << row;
        EXPECT_EQ(versionLabel(about, row)->isVisible(), row == AboutViewController::UpdateRow) << row;
    }
    // The expected text is joined at compile time with the build's version macro, so it follows
    // whatever version the tests are built with.
    EXPECT_EQ(qobject_cast<QLabel *>(versionLabel(about, 2))->text(), "当前版本：V " STAFFRIDE_VERSION);
    grab(QStringLiteral("about"));

    const struct
    {
        // Each case holds how to open its page, the class expected on top, its title and, for web
        // pages, the address. The feedback case leaves the address empty, and it is never
        // compared.
        std::function<void()> action;
        const char *screen;
        const char *title;
        QUrl url;
    } cases[] = {
        {[&] { tapRow(about->itemTableView(), 0); }, "CommonWebviewController", "功能介绍",
         AppConfig::shared().versionListUrl},
        {[&] { tapRow(about->itemTableView(), 1); }, "FeedbackViewController", "意见反馈", {}},
        {[&] { QTest::mouseClick(about->protocolButton(), Qt::LeftButton); }, "CommonWebviewController", "用户协议",
         AppConfig::shared().agreementUrl},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        c.action();
        ASSERT_TRUE(waitUntilOnTop(navigation, c.screen));
        EXPECT_EQ(navigation->topViewController()->title(), QString::fromUtf8(c.title));
        // Only web pages have their address compared, and only the feedback page has its order
        // checked.
        if (auto *page = qobject_cast<CommonWebviewController *>(navigation->topViewController())) {
            EXPECT_EQ(page->url(), c.url.toString());
        }
        if (auto *feedback = qobject_cast<FeedbackViewController *>(navigation->topViewController())) {
            // Opened from the about page, feedback carries no order.
            EXPECT_FALSE(feedback->ordeModel().has_value());
        }
        // Popping without animation and then waiting for the about page keeps the next case's tap
        // from landing during the transition.
        navigation->popViewController(false);
        ASSERT_TRUE(waitUntilOnTop(navigation, "AboutViewController"));
    }
}

struct UpdateCase
{
    const char *name;
    DevServerProcess::Fields record;
    QStringList buttons; // empty: no prompt, the "already newest" toast
};

// Lets GoogleTest print a case by its name rather than by its raw bytes.
void PrintTo(const UpdateCase &c, std::ostream *out)
{
    *out << c.name;
}

class AboutUpdates : public AboutTest, public ::testing::WithParamInterface<UpdateCase>
{};

TEST_P(AboutUpdates, UpdateRowChecksTheVersion)
{
    launch();
    auto *about = new AboutViewController;
    present(about);
    // The launch screen's own check is over before this one starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return callsTo(server, "mc.comm.upgrade").size() == 1; }, kWaitMs));
    // Deletes any dialog the launch check raised, so only this tap's prompt or toast is looked
    // for.
    for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
        delete dialog;
    // The upgrade record is replaced only after the launch check is over, so that check cannot see
    // it.
    ASSERT_TRUE(server.setUpgrade(GetParam().record));

    tapRow(about->itemTableView(), AboutViewController::UpdateRow);
    // An empty button list selects the no-update path: a toast and no alert.
    if (GetParam().buttons.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("已经是最新版本")); }, kWaitMs));
        EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
        return;
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return alertWithMessage(QStringLiteral("修复了已知问题")) != nullptr; }, kWaitMs));
    AlertView *prompt = alertWithMessage(QStringLiteral("修复了已知问题"));
    EXPECT_EQ(prompt->title(), "版本更新");
    QStringList buttons;
    for (int i = 0; i < prompt->numberOfButtons(); ++i)
        buttons.append(prompt->buttonTitleAtIndex(i));
    EXPECT_EQ(buttons, GetParam().buttons);
    // The relative downLink from the record must come back resolved against the server's root.
    EXPECT_EQ(AppUpdateUtil::shareApi()->downLoadUrl(), server.rootUrl() + "/resource/app/download.htm");
    // The lowercased case name names the picture, for example about_update_optional.
    grab(QStringLiteral("about_update_") + QString::fromLatin1(GetParam().name).toLower());
}

// None uses the running build's version. Optional has minVersion below newVersion and expects two
// buttons. Mandatory has them equal and expects one.
INSTANTIATE_TEST_SUITE_P(
    About, AboutUpdates,
    ::testing::Values(
        UpdateCase{"None", {{"pdtVersion", STAFFRIDE_VERSION}, {"minVersion", "100"}, {"newVersion", "105"}}, {}},
        UpdateCase{"Optional",
                   {{"pdtVersion", "1.0.6"},
                    {"minVersion", "100"},
                    {"newVersion", "106"},
                    {"updateDesc", "修复了已知问题"},
                    {"downLink", "/resource/app/download.htm"}},
                   {"取消", "前往"}},
        UpdateCase{"Mandatory",
                   {{"pdtVersion", "1.0.6"},
                    {"minVersion", "106"},
                    {"newVersion", "106"},
                    {"updateDesc", "修复了已知问题"},
                    {"downLink", "/resource/app/download.htm"}},
                   {"前往"}}),
    NamedCases::ByName());

TEST_F(AboutTest, QrPageShowsTheServersCodeAndTheBuiltInOneWhenItCannotLoad)
{
    launch();
    // The image the development server serves; the page's pixmap must equal it pixel for pixel.
    auto *qr = new QRcodeViewController(QUrl(server.rootUrl() + QStringLiteral("/resource/app/downStaff.png")));
    present(qr);
    EXPECT_EQ(qr->title(), "二维码");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qr->isImageSettled(); }, kWaitMs));
    const QImage served = QImage::fromData(server.get(QStringLiteral("/resource/app/downStaff.png")).body);
    ASSERT_FALSE(served.isNull());
    // Both sides are converted to one format, so the pixels are compared and not the way each was
    // decoded.
    EXPECT_EQ(qr->qrCodeImageView()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              served.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(qr->qrCodeImageView()->size(), QSize(QRcodeViewController::kCodeSize, QRcodeViewController::kCodeSize));
    grab(QStringLiteral("qrcode"));

    // An address the load is expected to fail on; once the image settles, the page must show the
    // built-in image.
    auto *fallback = new QRcodeViewController(QUrl(QStringLiteral("http://127.0.0.1:1/resource/app/downStaff.png")));
    present(fallback);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fallback->isImageSettled(); }, kWaitMs));
    EXPECT_EQ(fallback->qrCodeImageView()->pixmap().toImage(), Images::named(QStringLiteral("downStaff")).toImage());
    grab(QStringLiteral("qrcode_built_in"));
}

} // namespace
