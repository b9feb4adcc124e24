#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class PickerWheel;

// The date picker's wheels in date mode, as the phone sets them side by side: a year, a month
// and a day. The day wheel holds the days of the month shown (29 in a leap year's February),
// so a turn of the year or the month to one with fewer days brings the day back to its last.
// Months and days wrap round; years run from the first to the last given. Typed digits name a
// year (four), a month or a day (one or two) on the wheel that has the keyboard.
class CalendarWheels : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarWheels(QWidget *parent = nullptr);

    // The years the year wheel runs through; the date shown is held within them.
    void setYears(int first, int last);

    QDate date() const;
    // Turns the wheels to the day (its year held within the wheel's) without telling
    // dateTurned: the owner's own setting.
    void setDate(QDate date, bool animated);

    PickerWheel *yearWheel() const { return m_yearWheel; }
    PickerWheel *monthWheel() const { return m_monthWheel; }
    PickerWheel *dayWheel() const { return m_dayWheel; }
    // Left to right.
    QList<PickerWheel *> wheels() const { return {m_yearWheel, m_monthWheel, m_dayWheel}; }

signals:
    // The user brought a wheel to rest on another day.
    void dateTurned(QDate date);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int yearRow(int year) const;
    // Gives the day wheel the days of the month, keeping the day it shows where the month has it.
    void fitDays(int year, int month);
    void wheelTurned();

    int m_firstYear;
    int m_lastYear;
    PickerWheel *m_yearWheel;
    PickerWheel *m_monthWheel;
    PickerWheel *m_dayWheel;
};
