/*
 * Tests attaching one callback per control event to plain Qt widgets. A later callback for the
 * same event replaces the earlier one, and removing it stops it. Text-field editing maps to the
 * changed and end-on-exit events, functions named after an event fire that event's callback, and
 * event names and numeric values convert both ways.
 */
#include "support/UiTest.h"

#include "core/ui/UIControl_Block.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace UIControl_Block;

TEST(UIControlBlockTest, ASecondBlockForAnEventReplacesTheFirst)
{
    QPushButton button("b");
    QStringList runs;
    handleControlEvent_withBlock(&button, Event::TouchUpInside, [&](QWidget *c) {
        runs.append("first");
        // The callback receives the control that fired.
        EXPECT_EQ(c, &button);
    });
    handleControlEvent_withBlock(&button, Event::TouchUpInside, [&](QWidget *) { runs.append("second"); });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, QStringList{"second"});

    // After removal the click runs nothing, so runs keeps its single entry.
    removeHandlerForEvent(&button, Event::TouchUpInside);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs.size(), 1);
}

TEST(UIControlBlockTest, EditingEventsOfATextField)
{
    QLineEdit field;
    QStringList runs;
    handleControlEvent_withBlock(&field, Event::EditingChanged, [&](QWidget *) { runs.append("changed"); });
    handleControlEvent_withBlock(&field, Event::EditingDidEndOnExit, [&](QWidget *) { runs.append("return"); });
    // Each typed character is one EditingChanged, so "ab" gives two; Return gives
    // EditingDidEndOnExit.
    QTest::keyClicks(&field, "ab");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(runs, (QStringList{"changed", "changed", "return"}));
}

TEST(UIControlBlockTest, ActionNamedLikeTheEventRunsItsBlock)
{
    QPushButton button;
    int runs = 0;
    handleControlEvent_withBlock(&button, Event::TouchCancel, [&](QWidget *) { ++runs; });
    // Fires TouchCancel through its named function, which runs the block. TouchUpInside has no
    // block here, so runs stays 1.
    UIControlEventTouchCancel(&button);
    UIControlEventTouchUpInside(&button);
    EXPECT_EQ(runs, 1);
}

TEST(UIControlBlockTest, NamesAndValuesConvertBothWays)
{
    // Each value is the bit of its event: TouchDown 1, TouchUpInside 64 (bit 6), ValueChanged 4096
    // (bit 12) and EditingDidEndOnExit 524288 (bit 19). 4095 is bits 0 to 11 together, and
    // 4294967295 is every bit.
    const QList<QPair<quint32, const char *>> table = {
        {1, "UIControlEventTouchDown"},
        {64, "UIControlEventTouchUpInside"},
        {4095, "UIControlEventAllTouchEvents"},
        {4096, "UIControlEventValueChanged"},
        {524288, "UIControlEventEditingDidEndOnExit"},
        {4294967295u, "UIControlEventAllEvents"},
    };
    for (const auto &[value, name] : table) {
        EXPECT_EQ(eventName(value), QString(name));
        EXPECT_EQ(eventWithName(name), value);
    }
    // 3 is TouchDown plus the next bit, a mix with no name of its own, so it comes back as
    // "description". An unknown name gives the all-events value.
    EXPECT_EQ(eventName(3), "description");
    EXPECT_EQ(eventWithName("nothing"), 4294967295u);
}

} // namespace
