/*
 * Tests the update prompts that the shared AppUpdateUtil shows: the mandatory and optional alerts,
 * what each button does, which download addresses the go button may hand to the system, and how a
 * cancel reaches the delegate. SetUp shows a window and routes every URL open into `opened`
 * instead of the system. It also sets `launch` as the delegate and gives the util a valid https
 * address. Buttons are pressed by tapping their centre in window coordinates, so each press goes
 * through the window's hit testing as a finger's would.
 */
#include "support/UiTest.h"

#include "core/ui/AppUpdateUtil.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// Counts its cancels in `cancels`, which may outlive it.
class LaunchScreen : public QObject, public AppUpdateUtilDelegate
{
public:
    explicit LaunchScreen(int *cancels) : m_cancels(cancels) {}
    // Each cancel adds one to the shared counter; the tests compare that count to see whether a
    // cancel reached this delegate.
    void didTapCancel() override { ++*m_cancels; }

private:
    int *m_cancels;
};

class AppUpdateTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        window.setRootViewController(new ViewController);
        window.makeKeyAndVisible();
        // Returning true reports the address as opened; recording it lets a test see what the go
        // button handed over without anything leaving the test.
        UrlOpener::setHandler([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // Each test starts from this delegate and a valid https address, so a go press opens
        // exactly one URL unless the test changes them.
        util->setAppUpdateDelegate(&launch);
        util->setDownLoadUrl("https://example.test/staff.ipa");
    }
    void TearDown() override
    {
        // Cleared before the fixture is destroyed, because the handler captures `this` and the
        // delegate points at `launch`, and both die with the fixture.
        UrlOpener::setHandler({});
        util->setAppUpdateDelegate(nullptr);
        UiTest::InstantAnimations::TearDown();
    }
    void press(AlertView *alert, int index)
    {
        QAbstractButton *button = alert->buttonAtIndex(index);
        // Tapping the mapped centre, rather than clicking the button directly, makes the press
        // travel through the window as a real touch does.
        UiTest::tap(window.widget(), button->mapTo(window.widget(), button->rect().center()));
    }

    Window window;
    // The fixture neither creates nor deletes the util, which is why SetUp and TearDown must set
    // and clear what it points to.
    AppUpdateUtil *util = AppUpdateUtil::shareApi();
    int cancels = 0;
    // Declared after `cancels`, so the pointer it receives refers to a counter that is already
    // initialised.
    LaunchScreen launch{&cancels};
    QList<QUrl> opened;
};

TEST_F(AppUpdateTest, MandatoryPromptOnlyOpensTheAddress)
{
    AlertView *alert = util->showUpdateAppMust("请更新");
    EXPECT_EQ(alert->title(), "版本更新");
    // The util acts only on presses from alerts carrying this tag; AlertsWithAnotherTagAreIgnored
    // relies on that.
    EXPECT_EQ(alert->tag(), 100);
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "前往");
    press(alert, 0);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.test/staff.ipa")});
    EXPECT_EQ(cancels, 0) << "the launch screen stays where it is";
}

TEST_F(AppUpdateTest, OptionalPromptCancelTellsTheDelegateAndGoOpens)
{
    AlertView *alert = util->showUpdateIfNeed("有新版本");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "前往");
    // Index 0 is the cancel button: it reaches the delegate and opens nothing.
    press(alert, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(opened.isEmpty());

    // A new prompt is shown for the go press at index 1, which opens the address without adding a
    // cancel.
    press(util->showUpdateIfNeed("有新版本"), 1);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(cancels, 1);
}

// "前往" must never hand the system a file:, javascript: or relative address from the server.
TEST_F(AppUpdateTest, GoOpensOnlyAbsoluteHttpAddresses)
{
    // Each case expects one open only for an absolute http or https address with a host; the
    // upper-case HTTPS row shows the scheme check ignores case, and the last row shows a scheme
    // without a host is refused.
    const struct
    {
        const char *url;
        bool opens;
    } cases[] = {
        {"http://dl.example.test/a", true},
        {"HTTPS://dl.example.test/a?b=1", true},
        {"", false},
        {"not an address", false},
        {"/download/staff.ipa", false},
        {"dl.example.test/staff.ipa", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-services://?action=download-manifest", false},
        {"http:///nohost", false},
    };
    for (const auto &c : cases) {
        // Cleared per case so that each count covers only this case's press.
        opened.clear();
        util->setDownLoadUrl(QString::fromUtf8(c.url));
        // A fresh mandatory prompt per case; its only button, index 0, is go.
        press(util->showUpdateAppMust("m"), 0);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST_F(AppUpdateTest, AlertsWithAnotherTagAreIgnored)
{
    // This alert names the util as its delegate but carries a different tag, so its cancel press
    // at index 0 must not reach `launch`.
    auto *other = new AlertView("t", "m", util, "取消", {"前往"});
    other->setTag(7);
    other->show();
    press(other, 0);
    // The only open must come from the tagged prompt's go button.
    press(util->showUpdateIfNeed("m"), 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(opened.size(), 1) << "only the tagged prompt opened";
}

TEST_F(AppUpdateTest, ADestroyedDelegateIsNotTold)
{
    int toldGone = 0;
    // `toldGone` lives on the stack, so it can still be read after the delete; that is why
    // LaunchScreen keeps a pointer to a counter it does not own.
    auto *gone = new LaunchScreen(&toldGone);
    // The delegate is deleted while it is still set on the util; the cancel press afterwards must
    // neither call it nor open the address.
    util->setAppUpdateDelegate(gone);
    delete gone;
    press(util->showUpdateIfNeed("m"), 0);
    EXPECT_EQ(toldGone, 0);
    EXPECT_TRUE(opened.isEmpty()) << "cancelled, not opened";
}

} // namespace
