#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerWheel.h"

#include "support/KeyWalk.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>

#include <functional>

namespace {

using Mode = DatePicker::Mode;

const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 30));
constexpr int kRow = PickerWheel::kRowHeight;

QPoint middle(PickerWheel *wheel)
{
    return wheel->selectionRect().center();
}

void turnBy(PickerWheel *wheel, int angle)
{
    const QPointF at = middle(wheel);
    QWheelEvent event(at, wheel->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &event);
}

void dragBy(PickerWheel *wheel, int dy)
{
    UiTest::drag(wheel, middle(wheel), middle(wheel) + QPoint(0, dy));
}

void tapRows(PickerWheel *wheel, int rows)
{
    QTest::mouseClick(wheel, Qt::LeftButton, Qt::NoModifier, middle(wheel) + QPoint(0, rows * kRow));
}

// Keys go where the keyboard is, as a person's would; "v" and "^" are the arrows.
void typeKeys(PickerWheel *wheel, const QString &keys)
{
    wheel->setFocus();
    for (QChar key : keys) {
        QWidget *focus = QApplication::focusWidget();
        if (key == 'v' || key == '^')
            QTest::keyClick(focus, key == 'v' ? Qt::Key_Down : Qt::Key_Up);
        else
            QTest::keyClick(focus, key.toLatin1());
    }
}

// A picker the size the panel gives it, shown at a time on the wheels.
class DatePickerTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        picker.resize(300, 168);
        picker.setDate(kNoon);
        picker.show();
        ASSERT_TRUE(KeyWalk::activate(&picker));
    }

    DatePicker picker;
};

enum class Wheel { Day, Hour, Minute };

struct TurnCase
{
    const char *name;
    Mode mode;
    Wheel wheel;
    std::function<void(PickerWheel *)> turn;
    QDateTime expected;
};

void PrintTo(const TurnCase &c, std::ostream *out)
{
    *out << c.name;
}

class DatePickerTurns : public DatePickerTest, public ::testing::WithParamInterface<TurnCase>
{};

} // namespace

TEST_P(DatePickerTurns, LandOnTheDateTheUserMeant)
{
    const TurnCase &c = GetParam();
    picker.setDatePickerMode(c.mode);
    PickerWheel *wheel = c.wheel == Wheel::Day    ? picker.dateWheel()
                         : c.wheel == Wheel::Hour ? picker.hourWheel()
                                                  : picker.minuteWheel();
    QSignalSpy changed(&picker, &DatePicker::dateChanged);
    c.turn(wheel);
    EXPECT_EQ(picker.date(), c.expected) << picker.date().toString(Qt::ISODate).toStdString();
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().first().toDateTime(), c.expected);
    // The wheels show what the value holds.
    EXPECT_EQ(picker.dateWheel()->rowText(picker.dateWheel()->selectedRow()),
              QLocale(QLocale::Chinese, QLocale::China).toString(c.expected.date(), "yyyy年M月d日 ddd"));
    EXPECT_EQ(picker.hourWheel()->selectedRow(), c.expected.time().hour());
    EXPECT_EQ(picker.minuteWheel()->selectedRow(), c.expected.time().minute());
}

INSTANTIATE_TEST_SUITE_P(
    Picking, DatePickerTurns,
    ::testing::Values(
        TurnCase{"WheelAwayBringsTheDayBefore", Mode::DateAndTime, Wheel::Day, [](PickerWheel *w) { turnBy(w, 120); },
                 kNoon.addDays(-1)},
        TurnCase{"TwoNotchesTowardTurnTwoHours", Mode::DateAndTime, Wheel::Hour,
                 [](PickerWheel *w) { turnBy(w, -240); }, kNoon.addSecs(2 * 3600)},
        TurnCase{"DragOfTwoRowsAndABitSnapsToTwo", Mode::DateAndTime, Wheel::Minute,
                 [](PickerWheel *w) { dragBy(w, -(2 * kRow + 18)); }, kNoon.addSecs(2 * 60)},
        TurnCase{"DragPastHalfARowSnapsToTheNext", Mode::DateAndTime, Wheel::Day,
                 [](PickerWheel *w) { dragBy(w, kRow * 2 / 3); }, kNoon.addDays(-1)},
        TurnCase{"TapOnTheRowBelow", Mode::DateAndTime, Wheel::Hour, [](PickerWheel *w) { tapRows(w, 1); },
                 kNoon.addSecs(3600)},
        TurnCase{"TapTwoRowsAbove", Mode::DateAndTime, Wheel::Minute, [](PickerWheel *w) { tapRows(w, -2); },
                 kNoon.addSecs(-2 * 60)},
        TurnCase{"ArrowDownTurnsADay", Mode::DateAndTime, Wheel::Day, [](PickerWheel *w) { typeKeys(w, "v"); },
                 kNoon.addDays(1)},
        TurnCase{"HoursWrapAroundWithoutChangingTheDay", Mode::DateAndTime, Wheel::Hour,
                 [](PickerWheel *w) { typeKeys(w, "vvvvvvvvvvvv"); }, QDateTime(kNoon.date(), QTime(0, 30))},
        TurnCase{"TypedHour", Mode::DateAndTime, Wheel::Hour, [](PickerWheel *w) { typeKeys(w, "14"); },
                 QDateTime(kNoon.date(), QTime(14, 30))},
        TurnCase{"TypedHourThatCannotBeTakesTheLastDigit", Mode::DateAndTime, Wheel::Hour,
                 [](PickerWheel *w) { typeKeys(w, "25"); }, QDateTime(kNoon.date(), QTime(5, 30))},
        TurnCase{"TypedMinutes", Mode::DateAndTime, Wheel::Minute, [](PickerWheel *w) { typeKeys(w, "05"); },
                 QDateTime(kNoon.date(), QTime(12, 5))},
        TurnCase{"TypedDayOfTheMonthShown", Mode::DateAndTime, Wheel::Day, [](PickerWheel *w) { typeKeys(w, "9"); },
                 QDateTime(QDate(2026, 3, 9), QTime(12, 30))},
        TurnCase{"TypedMonthAndDay", Mode::DateAndTime, Wheel::Day, [](PickerWheel *w) { typeKeys(w, "0704"); },
                 QDateTime(QDate(2026, 7, 4), QTime(12, 30))},
        TurnCase{"TypedWholeDate", Mode::DateAndTime, Wheel::Day, [](PickerWheel *w) { typeKeys(w, "19900115"); },
                 QDateTime(QDate(1990, 1, 15), QTime(12, 30))},
        TurnCase{"DateModeTurnsTheDayAndKeepsTheTime", Mode::Date, Wheel::Day, [](PickerWheel *w) { dragBy(w, -kRow); },
                 kNoon.addDays(1)},
        TurnCase{"DateModeTakesATypedDate", Mode::Date, Wheel::Day, [](PickerWheel *w) { typeKeys(w, "20261215"); },
                 QDateTime(QDate(2026, 12, 15), QTime(12, 30))}),
    NamedCases::ByName());

TEST_F(DatePickerTest, DateModeShowsTheDayWheelAlone)
{
    EXPECT_TRUE(picker.hourWheel()->isVisible());
    EXPECT_TRUE(picker.minuteWheel()->isVisible());
    EXPECT_EQ(
        picker.dateWheel()->geometry().united(picker.hourWheel()->geometry()).united(picker.minuteWheel()->geometry()),
        picker.rect());
    EXPECT_EQ(picker.hourWheel()->rowText(picker.hourWheel()->selectedRow()), "12");
    EXPECT_EQ(picker.minuteWheel()->rowText(picker.minuteWheel()->selectedRow()), "30");

    picker.setDatePickerMode(Mode::Date);
    EXPECT_EQ(picker.datePickerMode(), Mode::Date);
    EXPECT_FALSE(picker.hourWheel()->isVisible());
    EXPECT_FALSE(picker.minuteWheel()->isVisible());
    EXPECT_EQ(picker.dateWheel()->geometry(), picker.rect());
    EXPECT_EQ(picker.dateWheel()->rowText(picker.dateWheel()->selectedRow()), "2026年3月14日 周六");
    EXPECT_EQ(picker.date(), kNoon);
}

TEST_F(DatePickerTest, RowsAreTouchHighWithTheChosenOneInTheMiddleBand)
{
    PickerWheel *hours = picker.hourWheel();
    EXPECT_EQ(hours->selectionRect(), QRect(0, (168 - kRow) / 2, hours->width(), kRow));
    for (int rows : {-1, 0, 1})
        EXPECT_EQ(hours->rowAt(middle(hours) + QPoint(0, rows * kRow)), 12 + rows);
    EXPECT_EQ(hours->rowAt(middle(hours) + QPoint(0, kRow / 2 + 1)), 13);
}

TEST_F(DatePickerTest, LeftAndRightMoveTheKeyboardBetweenTheShownWheels)
{
    picker.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), picker.dateWheel());
    QStringList visited;
    for (auto key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(visited, QStringList({"时", "分", "分", "时"}));

    picker.setDatePickerMode(Mode::Date);
    picker.dateWheel()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), picker.dateWheel());
}

TEST_F(DatePickerTest, ValuesAreHeldWithinTheLimits)
{
    picker.setMinimumDate(kNoon);
    picker.setMaximumDate(kNoon.addDays(2));
    picker.setDate(kNoon.addDays(-5));
    EXPECT_EQ(picker.date(), kNoon);
    picker.setDate(kNoon.addYears(1));
    EXPECT_EQ(picker.date(), kNoon.addDays(2));

    // The day wheel ends at the last day; a time past the limit turns back to it.
    typeKeys(picker.dateWheel(), "vv");
    EXPECT_EQ(picker.date(), kNoon.addDays(2));
    typeKeys(picker.hourWheel(), "v");
    EXPECT_EQ(picker.date(), kNoon.addDays(2));
    EXPECT_EQ(picker.hourWheel()->selectedRow(), 12);
    // Before the first day nothing can be typed.
    typeKeys(picker.dateWheel(), "20260313");
    EXPECT_EQ(picker.date(), kNoon.addDays(2));
    dragBy(picker.dateWheel(), 5 * kRow);
    EXPECT_EQ(picker.date().date(), kNoon.date());

    picker.setMaximumDate({});
    picker.setDate(kNoon.addYears(1));
    EXPECT_EQ(picker.date(), kNoon.addYears(1));
}

TEST_F(DatePickerTest, ALetGoWheelGlidesToItsRowBeforeTheValueChanges)
{
    Animation::setTimeScale(1.0);
    PickerWheel *minutes = picker.minuteWheel();
    QSignalSpy changed(&picker, &DatePicker::dateChanged);
    dragBy(minutes, -(kRow + 10));
    EXPECT_TRUE(changed.isEmpty());
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(picker.date(), kNoon.addSecs(60));
    EXPECT_EQ(minutes->offset(), 31.0 * kRow);
}
