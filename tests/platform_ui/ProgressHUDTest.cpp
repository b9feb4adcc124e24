/*
 * Tests ProgressHUD as an overlay: it covers its view and takes its taps, hiding by view finds the
 * most recent overlay, a delayed hide removes it, label text shows as plain text, and its look is
 * the same whatever style sheet the screen under it has. HUDTest gives each test a 320×568 view
 * with a button in the middle that counts clicks, so a tap tells whether the overlay took it.
 */
#include "support/UiTest.h"

#include "support/NamedCases.h"
#include "support/ToastPicture.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ProgressHUD.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

class HUDTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        view.resize(320, 568);
        button = new QPushButton("go", &view);
        button->setGeometry(100, 260, 120, 48);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        view.show();
    }

    QWidget view;
    QPushButton *button;
    int clicks = 0;
};

TEST_F(HUDTest, CoversTheViewAndTakesItsTouchesWhileShown)
{
    ProgressHUD *hud = ProgressHUD::showHUDAddedTo(&view, true);
    EXPECT_EQ(hud->geometry(), view.rect());
    // The point 160,284 lies on the button (100–220 by 260–308), so zero clicks means the overlay
    // took the tap.
    UiTest::tap(&view, {160, 284});
    EXPECT_EQ(clicks, 0);

    view.resize(300, 400);
    EXPECT_EQ(hud->geometry(), view.rect()) << "follows its view's size";

    EXPECT_TRUE(ProgressHUD::hideHUDForView(&view, true));
    // Deferred deletes are run so the hidden overlay is gone before the second tap.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UiTest::tap(&view, {160, 284});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HUDTest, HidingByViewTakesTheLastAddedFirst)
{
    QPointer<ProgressHUD> first = ProgressHUD::showHUDAddedTo(&view, false);
    QPointer<ProgressHUD> second = ProgressHUD::showHUDAddedTo(&view, false);
    EXPECT_EQ(ProgressHUD::HUDForView(&view), second);
    ProgressHUD::hideHUDForView(&view, false);
    // After hiding, the newer overlay is either deleted already or on its way out.
    EXPECT_TRUE(second.isNull() || second->isHiding());
    EXPECT_EQ(ProgressHUD::HUDForView(&view), first);
    ProgressHUD::hideHUDForView(&view, false);
    EXPECT_EQ(ProgressHUD::HUDForView(&view), nullptr);
    // With no overlay left, hiding reports false.
    EXPECT_FALSE(ProgressHUD::hideHUDForView(&view, false)) << "nothing left to hide";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(HUDTest, AnOverlayOnItsWayOutIsNotFoundAgain)
{
    // Real time makes the animated hides take time, so the second hide must pass over the one
    // already on its way out and take the first.
    Animation::setTimeScale(1.0);
    QPointer<ProgressHUD> first = ProgressHUD::showHUDAddedTo(&view, false);
    QPointer<ProgressHUD> second = ProgressHUD::showHUDAddedTo(&view, false);
    ProgressHUD::hideHUDForView(&view, true);
    ProgressHUD::hideHUDForView(&view, true);
    EXPECT_TRUE(first->isHiding());
    EXPECT_TRUE(second->isHiding());
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull() && second.isNull(); }, 2500));
}

TEST_F(HUDTest, CustomViewModeHidesItselfAfterTheDelay)
{
    Animation::setTimeScale(1.0);
    QPointer<ProgressHUD> hud = new ProgressHUD(&view);
    auto *icon = new QLabel("i");
    hud->setCustomView(icon);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setLabelText("<b>服务器连接失败</b>");
    // Removal on hide is what lets the pointer go null at the end.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    // Hides after a 1.5 s delay, so at 1.3 s the overlay must still be there and not yet hiding.
    hud->hide(true, 1.5);
    EXPECT_TRUE(icon->isVisible());
    auto *label = hud->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);

    ASSERT_TRUE(UiTest::atAnimationTime(1.3, [&] {
        ASSERT_FALSE(hud.isNull());
        EXPECT_FALSE(hud->isHiding());
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hud.isNull(); }, 2500));
}

TEST_F(HUDTest, TextIsShownAsPlainText)
{
    ProgressHUD *hud = ProgressHUD::showHUDAddedTo(&view, false);
    // Markup in the label must be shown as written and not as rich text.
    hud->setLabelText("<b>x</b>");
    bool plain = false;
    for (QLabel *label : hud->findChildren<QLabel *>()) {
        if (label->text() == "<b>x</b>")
            plain = label->textFormat() == Qt::PlainText;
    }
    EXPECT_TRUE(plain);
}

} // namespace

namespace {

struct ScreenSheet
{
    std::string name;
    QString styleSheet;
    friend void PrintTo(const ScreenSheet &sheet, std::ostream *out) { *out << sheet.name; }
};

class HUDUnderScreenSheets : public UiTest::InstantAnimations, public ::testing::WithParamInterface<ScreenSheet>
{};

} // namespace

// The overlay looks the same on every screen: whatever a screen's own style sheet says about
// its widgets, none of it reaches the toast's box, text or icon.
TEST_P(HUDUnderScreenSheets, LooksAsOnAPlainScreen)
{
    QWidget plain;
    QWidget styled;
    styled.setStyleSheet(GetParam().styleSheet);
    // The expected picture is a toast shown over a widget with no style sheet.
    const QImage expected = UiTest::toastOn(&plain);
    // The dark box with white text, as it should be.
    const auto shows = [&](QRgb colour) {
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (expected.pixel(x, y) == colour)
                    return true;
        return false;
    };
    // These guards make sure the reference really shows the box and text colours, so a blank
    // picture cannot pass by matching another blank one.
    ASSERT_TRUE(shows(Color::fromRGB(PhoneLook::kHudBox).rgba()));
    ASSERT_TRUE(shows(Color::fromRGB(PhoneLook::kHudText).rgba()));
    // Any rule of the screen's sheet reaching the toast would change a pixel and break the
    // equality.
    EXPECT_EQ(UiTest::toastOn(&styled), expected);
}

// The three sheets cover a rule for every widget, rules for labels, and box-model rules.
INSTANTIATE_TEST_SUITE_P(
    ScreenSheets, HUDUnderScreenSheets,
    ::testing::Values(
        ScreenSheet{"BackgroundForEveryWidget", "background: #f5f5f5;"},
        ScreenSheet{"LabelColourFontAndBackground",
                    "QLabel { color: #333333; font-size: 30px; font-weight: normal; background: white; }"},
        ScreenSheet{"BordersAndPadding", "QWidget { border: 3px solid #ececec; padding: 9px; margin: 4px; }"}),
    NamedCases::ByName());
