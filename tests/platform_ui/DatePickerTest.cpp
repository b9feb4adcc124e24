#include "platform/ui/DatePicker.h"

#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 30));
}

TEST(DatePicker, StartsAtNowInDateAndTimeMode)
{
    DatePicker picker;
    EXPECT_EQ(picker.datePickerMode(), DatePicker::Mode::DateAndTime);
    EXPECT_LE(qAbs(picker.date().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(picker.editor()->displayFormat(), "yyyy-MM-dd HH:mm");
}

TEST(DatePicker, DateModeTurnsTheDayAndKeepsTheTimeOfDay)
{
    DatePicker picker;
    picker.setDate(kNoon);
    picker.setDatePickerMode(DatePicker::Mode::Date);
    EXPECT_EQ(picker.date(), kNoon);
    EXPECT_EQ(picker.editor()->text(), "2026-03-14");

    picker.show();
    picker.editor()->setFocus();
    picker.editor()->setCurrentSection(QDateTimeEdit::DaySection);
    QSignalSpy changed(&picker, &DatePicker::dateChanged);
    QTest::keyClick(picker.editor(), Qt::Key_Up);
    EXPECT_EQ(picker.date(), kNoon.addDays(1));
    EXPECT_EQ(changed.count(), 1);

    picker.setDatePickerMode(DatePicker::Mode::DateAndTime);
    EXPECT_EQ(picker.editor()->text(), "2026-03-15 12:30");
}

TEST(DatePicker, TypedMinutesChangeTheValueInDateAndTimeMode)
{
    DatePicker picker;
    picker.setDate(kNoon);
    picker.show();
    picker.editor()->setFocus();
    picker.editor()->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(picker.editor(), "45");
    EXPECT_EQ(picker.date().toString(Qt::ISODate).toStdString(), "2026-03-14T12:45:00");
}

TEST(DatePicker, ValuesAreHeldWithinTheLimits)
{
    DatePicker picker;
    picker.setMinimumDate(kNoon);
    picker.setMaximumDate(kNoon.addDays(2));
    picker.setDate(kNoon.addDays(-5));
    EXPECT_EQ(picker.date(), kNoon);
    picker.setDate(kNoon.addYears(1));
    EXPECT_EQ(picker.date(), kNoon.addDays(2));

    picker.show();
    picker.editor()->setFocus();
    picker.editor()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker.editor(), Qt::Key_Up);
    EXPECT_EQ(picker.date(), kNoon.addDays(2));

    picker.setMaximumDate({});
    picker.setDate(kNoon.addYears(1));
    EXPECT_EQ(picker.date(), kNoon.addYears(1));
}
