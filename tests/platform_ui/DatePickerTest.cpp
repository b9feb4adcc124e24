/*
 * Tests DatePicker through its wheels the way a person uses them: mouse-wheel turns, drags, taps
 * on rows, and keys typed into whichever widget has focus. A fixture picker of 300 × 168 starts at
 * kNoon. The parameterised suite applies one gesture to one wheel and checks the value, the last
 * dateChanged signal and the rows shown. That wheel is one of the day, hour and minute wheels of
 * DateAndTime mode or the year, month and day-of-month wheels of Date mode. Plain tests cover
 * layout, row geometry, focus order, limits, days per month, and the glide that comes before a
 * change.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PickerWheel.h"

#include "support/KeyWalk.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QHash>
#include <QSignalSpy>
#include <QWheelEvent>

#include <functional>

namespace {

using Mode = DatePicker::Mode;

// 12:30, so the hour and minute rows, which match their values (row 12, row 30), sit away from
// both ends of their wheels.
const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 30));
constexpr int kRow = PhoneLook::kPickerRowHeight;

// The centre of the selection band, which is where the chosen row sits.
QPoint middle(PickerWheel *wheel)
{
    return wheel->selectionRect().center();
}

// The angle goes in angleDelta's y; 120 is one standard notch. The cases show a positive notch
// brings the earlier row and a negative one the later row.
void turnBy(PickerWheel *wheel, int angle)
{
    const QPointF at = middle(wheel);
    QWheelEvent event(at, wheel->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(wheel, &event);
}

void dragBy(PickerWheel *wheel, int dy)
{
    // A negative dy drags upward, which brings later rows, as the drag cases show.
    UiTest::drag(wheel, middle(wheel), middle(wheel) + QPoint(0, dy));
}

void tapRows(PickerWheel *wheel, int rows)
{
    // Taps rows below (positive) or above (negative) the chosen one, and that row becomes chosen.
    QTest::mouseClick(wheel, Qt::LeftButton, Qt::NoModifier, middle(wheel) + QPoint(0, rows * kRow));
}

// Keys go where the keyboard is, as a person's would; "v", "^", "<" and ">" are the arrows,
// "\t" is Tab.
void typeKeys(PickerWheel *wheel, const QString &keys)
{
    static const QHash<QChar, Qt::Key> arrows = {
        {'v', Qt::Key_Down}, {'^', Qt::Key_Up}, {'<', Qt::Key_Left}, {'>', Qt::Key_Right}, {'\t', Qt::Key_Tab}};
    // Focus starts on the given wheel, but Tab and the arrows may move it away.
    wheel->setFocus();
    for (QChar key : keys) {
        // Read again for every key, so keys typed after a move land on the newly focused wheel.
        QWidget *focus = QApplication::focusWidget();
        if (arrows.contains(key))
            QTest::keyClick(focus, arrows.value(key));
        else
            QTest::keyClick(focus, key.toLatin1());
    }
}

QString shownText(PickerWheel *wheel)
{
    return wheel->rowText(wheel->selectedRow());
}

// A picker the size the panel gives it, shown at a time on the wheels.
class DatePickerTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        // The height, 168, is what the row-geometry test uses to place the selection band.
        picker.resize(300, 168);
        picker.setDate(kNoon);
        picker.show();
        // Typed keys only reach the focus widget if the window is active, so the test stops when
        // activation fails.
        ASSERT_TRUE(KeyWalk::activate(&picker));
    }

    DatePicker picker;
};

// The first three wheels are shown in DateAndTime mode, the last three in Date mode.
enum class Wheel { Day, Hour, Minute, Year, Month, DayOfMonth };

PickerWheel *wheelOf(DatePicker &picker, Wheel wheel)
{
    switch (wheel) {
    case Wheel::Day:
        return picker.dateWheel();
    case Wheel::Hour:
        return picker.hourWheel();
    case Wheel::Minute:
        return picker.minuteWheel();
    case Wheel::Year:
        return picker.yearWheel();
    case Wheel::Month:
        return picker.monthWheel();
    case Wheel::DayOfMonth:
        return picker.dayWheel();
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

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
    PickerWheel *wheel = wheelOf(picker, c.wheel);
    // A gesture on a hidden wheel would test nothing, so the test stops here if the mode does not
    // show the wheel.
    ASSERT_TRUE(wheel->isVisible());
    QSignalSpy changed(&picker, &DatePicker::dateChanged);
    c.turn(wheel);
    EXPECT_EQ(picker.date(), c.expected) << picker.date().toString(Qt::ISODate).toStdString();
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().first().toDateTime(), c.expected);
    // The wheels show what the value holds.
    if (c.mode == Mode::DateAndTime) {
        // The date wheel's row must match the Chinese-locale format, including the short weekday
        // name.
        EXPECT_EQ(shownText(picker.dateWheel()),
                  QLocale(QLocale::Chinese, QLocale::China).toString(c.expected.date(), "yyyy年M月d日 ddd"));
        EXPECT_EQ(picker.hourWheel()->selectedRow(), c.expected.time().hour());
        EXPECT_EQ(picker.minuteWheel()->selectedRow(), c.expected.time().minute());
    } else {
        EXPECT_EQ(shownText(picker.yearWheel()) + shownText(picker.monthWheel()) + shownText(picker.dayWheel()),
                  c.expected.date().toString("yyyy年M月d日"));
    }
}

// Worked cases: 2 × kRow + 18 snaps to two rows and two-thirds of a row snaps to one, so the cases
// expect 18 px to be under half a row. Twelve downs from hour 12 reach 0 and keep the day. "25"
// cannot be an hour, so 5 is taken. One to eight typed digits set the day, month and day, or whole
// date. A drag of 36 rows takes 2026 to 1990. Three ups take March to December of the same year.
// 31 plus one down wraps to the 1st of March.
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
        TurnCase{"DateModeTurnsTheDayAndKeepsTheTime", Mode::Date, Wheel::DayOfMonth,
                 [](PickerWheel *w) { dragBy(w, -kRow); }, kNoon.addDays(1)},
        TurnCase{"DateModeTakesADateTypedColumnByColumn", Mode::Date, Wheel::Year,
                 [](PickerWheel *w) { typeKeys(w, "2027\t12\t15"); }, QDateTime(QDate(2027, 12, 15), QTime(12, 30))},
        TurnCase{"DateModeWheelAwayBringsTheYearBefore", Mode::Date, Wheel::Year,
                 [](PickerWheel *w) { turnBy(w, 120); }, kNoon.addYears(-1)},
        TurnCase{"DateModeReachesABirthYearInOneLongDrag", Mode::Date, Wheel::Year,
                 [](PickerWheel *w) { dragBy(w, 36 * kRow); }, QDateTime(QDate(1990, 3, 14), QTime(12, 30))},
        TurnCase{"DateModeTypedYear", Mode::Date, Wheel::Year, [](PickerWheel *w) { typeKeys(w, "1990"); },
                 QDateTime(QDate(1990, 3, 14), QTime(12, 30))},
        TurnCase{"DateModeMonthsWrapRoundWithinTheYear", Mode::Date, Wheel::Month,
                 [](PickerWheel *w) { typeKeys(w, "^^^"); }, QDateTime(QDate(2026, 12, 14), QTime(12, 30))},
        TurnCase{"DateModeTapOnTheMonthBelow", Mode::Date, Wheel::Month, [](PickerWheel *w) { tapRows(w, 1); },
                 kNoon.addMonths(1)},
        TurnCase{"DateModeTypedDayOfTheMonth", Mode::Date, Wheel::DayOfMonth, [](PickerWheel *w) { typeKeys(w, "31"); },
                 QDateTime(QDate(2026, 3, 31), QTime(12, 30))},
        TurnCase{"DateModeDaysWrapRoundWithinTheMonth", Mode::Date, Wheel::DayOfMonth,
                 [](PickerWheel *w) { typeKeys(w, "31v"); }, QDateTime(QDate(2026, 3, 1), QTime(12, 30))}),
    NamedCases::ByName());

TEST_F(DatePickerTest, DateModeShowsAYearAMonthAndADayWheel)
{
    // In DateAndTime mode the date, hour and minute wheels together fill the picker exactly.
    EXPECT_TRUE(picker.hourWheel()->isVisible());
    EXPECT_TRUE(picker.minuteWheel()->isVisible());
    EXPECT_EQ(
        picker.dateWheel()->geometry().united(picker.hourWheel()->geometry()).united(picker.minuteWheel()->geometry()),
        picker.rect());
    EXPECT_EQ(picker.hourWheel()->rowText(picker.hourWheel()->selectedRow()), "12");
    EXPECT_EQ(picker.minuteWheel()->rowText(picker.minuteWheel()->selectedRow()), "30");

    picker.setDatePickerMode(Mode::Date);
    EXPECT_EQ(picker.datePickerMode(), Mode::Date);
    EXPECT_FALSE(picker.dateWheel()->isVisible());
    EXPECT_FALSE(picker.hourWheel()->isVisible());
    EXPECT_FALSE(picker.minuteWheel()->isVisible());
    QRect across;
    QStringList shown;
    for (PickerWheel *wheel : {picker.yearWheel(), picker.monthWheel(), picker.dayWheel()}) {
        EXPECT_TRUE(wheel->isVisible());
        // The three date-mode wheels sit left to right with no gap, the first at x 0, and together
        // fill the picker.
        EXPECT_EQ(wheel->mapTo(&picker, QPoint(0, 0)).x(), across.isNull() ? 0 : across.right() + 1);
        across |= QRect(wheel->mapTo(&picker, QPoint(0, 0)), wheel->size());
        shown << shownText(wheel);
    }
    EXPECT_EQ(across, picker.rect());
    EXPECT_EQ(shown, QStringList({"2026年", "3月", "14日"}));
    // Without limits the year wheel runs from 1900 to 2999: 1100 rows.
    EXPECT_EQ(picker.yearWheel()->rowCount(), 2999 - 1900 + 1);
    EXPECT_EQ(picker.date(), kNoon);

    // Back in date and time, the wheels show what the date wheels turned to.
    typeKeys(picker.yearWheel(), "1990");
    picker.setDatePickerMode(Mode::DateAndTime);
    EXPECT_EQ(shownText(picker.dateWheel()), "1990年3月14日 周三");
}

// The day wheel holds the days of the month shown; a turn to a month or a year with fewer days
// brings the day to the last one there is.
TEST_F(DatePickerTest, DateModeDaysFollowTheMonthAndTheLeapYears)
{
    picker.setDatePickerMode(Mode::Date);
    picker.setDate(QDateTime(QDate(2024, 1, 31), kNoon.time()));
    PickerWheel *days = picker.dayWheel();
    EXPECT_EQ(days->rowCount(), 31);

    struct Step
    {
        const char *keys;
        PickerWheel *wheel;
        QDate date;
        int days;
    };
    // Starting from 31 January 2024, February of a leap year clamps the day to 29, and 2025 clamps
    // it to 28. Going back to 2024 keeps 28 but gives 29 rows again. April has 30 days, so 30 plus
    // one down wraps to the 1st.
    const Step steps[] = {
        {"v", picker.monthWheel(), QDate(2024, 2, 29), 29},  {"v", picker.yearWheel(), QDate(2025, 2, 28), 28},
        {"^", picker.yearWheel(), QDate(2024, 2, 28), 29},   {"29", days, QDate(2024, 2, 29), 29},
        {"vv", picker.monthWheel(), QDate(2024, 4, 29), 30}, {"30v", days, QDate(2024, 4, 1), 30}};
    for (const Step &step : steps) {
        typeKeys(step.wheel, QString::fromLatin1(step.keys));
        EXPECT_EQ(picker.date(), QDateTime(step.date, kNoon.time())) << step.keys;
        EXPECT_EQ(days->rowCount(), step.days) << step.keys;
        EXPECT_EQ(shownText(days), QStringLiteral("%1日").arg(step.date.day())) << step.keys;
    }
}

TEST_F(DatePickerTest, RowsAreTouchHighWithTheChosenOneInTheMiddleBand)
{
    PickerWheel *hours = picker.hourWheel();
    // The band is one row high and centred: its top is (168 - kRow) / 2.
    EXPECT_EQ(hours->selectionRect(), QRect(0, (168 - kRow) / 2, hours->width(), kRow));
    for (int rows : {-1, 0, 1})
        EXPECT_EQ(hours->rowAt(middle(hours) + QPoint(0, rows * kRow)), 12 + rows);
    // Half a row plus one pixel below the centre is already the next row, so row boundaries lie
    // half a row either side of the centre.
    EXPECT_EQ(hours->rowAt(middle(hours) + QPoint(0, kRow / 2 + 1)), 13);

    picker.setDatePickerMode(Mode::Date);
    PickerWheel *months = picker.monthWheel();
    EXPECT_EQ(months->height(), 168);
    EXPECT_EQ(months->selectionRect(), QRect(0, (168 - kRow) / 2, months->width(), kRow));
    for (int rows : {-1, 0, 1})
        EXPECT_EQ(months->rowAt(middle(months) + QPoint(0, rows * kRow)), 2 + rows);
}

TEST_F(DatePickerTest, LeftAndRightMoveTheKeyboardBetweenTheShownWheels)
{
    picker.setFocus();
    // Focus given to the picker passes to its first shown wheel.
    EXPECT_EQ(QApplication::focusWidget(), picker.dateWheel());
    QStringList visited;
    for (auto key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited << QApplication::focusWidget()->accessibleName();
    }
    // Wheels are told apart by accessible name. Right stops at the last wheel without wrapping,
    // and Left goes back.
    EXPECT_EQ(visited, QStringList({"时", "分", "分", "时"}));

    // In date mode the keyboard starts on the year; arrows and Tab go along the three wheels.
    picker.setDatePickerMode(Mode::Date);
    picker.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), picker.yearWheel());
    visited.clear();
    for (auto key :
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Tab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited << QApplication::focusWidget()->accessibleName();
    }
    // Left stops at the year, and Tab then moves forward through the wheels.
    EXPECT_EQ(visited, QStringList({"月", "日", "日", "月", "年", "月", "日"}));
}

TEST_F(DatePickerTest, ValuesAreHeldWithinTheLimits)
{
    picker.setMinimumDate(kNoon);
    picker.setMaximumDate(kNoon.addDays(2));
    // setDate clamps a date before the minimum up to it, and one after the maximum down to it.
    picker.setDate(kNoon.addDays(-5));
    EXPECT_EQ(picker.date(), kNoon);
    picker.setDate(kNoon.addYears(1));
    EXPECT_EQ(picker.date(), kNoon.addDays(2));

    // The day wheel ends at the last day; a time past the limit turns back to it.
    typeKeys(picker.dateWheel(), "vv");
    EXPECT_EQ(picker.date(), kNoon.addDays(2));
    // Hour 13 on the last day would pass the maximum time, so the value turns back and the hour
    // row stays at 12.
    typeKeys(picker.hourWheel(), "v");
    EXPECT_EQ(picker.date(), kNoon.addDays(2));
    EXPECT_EQ(picker.hourWheel()->selectedRow(), 12);
    // Before the first day nothing can be typed.
    typeKeys(picker.dateWheel(), "20260313");
    EXPECT_EQ(picker.date(), kNoon.addDays(2));
    // A drag five days back stops at the first day allowed; only the date part is checked.
    dragBy(picker.dateWheel(), 5 * kRow);
    EXPECT_EQ(picker.date().date(), kNoon.date());

    // An invalid QDateTime lifts the maximum.
    picker.setMaximumDate({});
    picker.setDate(kNoon.addYears(1));
    EXPECT_EQ(picker.date(), kNoon.addYears(1));
}

TEST_F(DatePickerTest, DateModeYearsRunBetweenTheLimitsAndATurnPastOneComesBack)
{
    picker.setDatePickerMode(Mode::Date);
    picker.setMinimumDate(QDateTime(QDate(2020, 6, 15), QTime(0, 0)));
    picker.setMaximumDate(QDateTime(QDate(2030, 1, 10), QTime(23, 59)));
    // Limits from 2020 to 2030 leave 11 year rows.
    EXPECT_EQ(picker.yearWheel()->rowCount(), 11);
    EXPECT_EQ(shownText(picker.yearWheel()), "2026年");

    // Choosing a limit year clamps the month, day and time to that limit: 2020 gives 15 June at
    // 00:00, and 2030 gives 10 January at 23:59.
    typeKeys(picker.yearWheel(), "2020");
    EXPECT_EQ(picker.date(), QDateTime(QDate(2020, 6, 15), QTime(0, 0)));
    EXPECT_EQ(shownText(picker.monthWheel()) + shownText(picker.dayWheel()), "6月15日");
    typeKeys(picker.yearWheel(), "2030");
    EXPECT_EQ(picker.date(), QDateTime(QDate(2030, 1, 10), QTime(23, 59)));
    EXPECT_EQ(shownText(picker.monthWheel()) + shownText(picker.dayWheel()), "1月10日");
    // 2031 has no row, so the wheel stays on 2030.
    typeKeys(picker.yearWheel(), "2031");
    EXPECT_EQ(shownText(picker.yearWheel()), "2030年");
}

TEST_F(DatePickerTest, ALetGoWheelGlidesToItsRowBeforeTheValueChanges)
{
    Animation::setTimeScale(1.0);
    PickerWheel *minutes = picker.minuteWheel();
    QSignalSpy changed(&picker, &DatePicker::dateChanged);
    // One row plus 10 px: no change is signalled while the wheel is still gliding.
    dragBy(minutes, -(kRow + 10));
    EXPECT_TRUE(changed.isEmpty());
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(picker.date(), kNoon.addSecs(60));
    // Once settled, the offset is the chosen row times kRow: minute 31 gives 31 × kRow.
    EXPECT_EQ(minutes->offset(), 31.0 * kRow);
}
