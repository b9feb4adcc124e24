#pragma once

#include <QDateTime>
#include <QWidget>

class CalendarWheels;
class PickerWheel;

// The phone's date picker: wheels for the day, the hour and the minute, or in date mode a
// year, a month and a day wheel (CalendarWheels), within optional limits. The value is always
// a full date-time: in date mode the time part is kept as it was and only the day changes. A
// value the wheels come to rest on beyond a limit turns back to the limit. Left and Right (and
// Tab) move the keyboard between the wheels shown.
class DatePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Date, DateAndTime };

    explicit DatePicker(QWidget *parent = nullptr);

    void setDatePickerMode(Mode mode);
    Mode datePickerMode() const { return m_mode; }

    QDateTime date() const { return m_date; }
    // Clamped into the limits; tells dateChanged nothing (that is for the user's turns).
    void setDate(const QDateTime &date);
    // An invalid date removes the limit.
    void setMinimumDate(const QDateTime &date);
    void setMaximumDate(const QDateTime &date);

    // Date and time.
    PickerWheel *dateWheel() const { return m_dateWheel; }
    PickerWheel *hourWheel() const { return m_hourWheel; }
    PickerWheel *minuteWheel() const { return m_minuteWheel; }
    // Date.
    PickerWheel *yearWheel() const;
    PickerWheel *monthWheel() const;
    PickerWheel *dayWheel() const;

signals:
    // The user turned the wheels to another value.
    void dateChanged(const QDateTime &date);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Those of the mode, left to right.
    QList<PickerWheel *> shownWheels() const;
    QDate dayForRow(int row) const;
    // -1 for a day off the wheel.
    int rowForDay(QDate day) const;
    int dateRowForDigits(const QString &digits) const;
    void rebuildDays();
    QDateTime clamped(const QDateTime &date) const;
    void showOnWheels(const QDateTime &date, bool animated);
    void wheelsTurned();
    void calendarTurned(QDate day);
    // Takes the date-time the wheels came to rest on, or the limit it passed.
    void turnedTo(const QDateTime &turned);
    void layoutWheels();

    Mode m_mode = Mode::DateAndTime;
    QDateTime m_date;
    QDateTime m_minimum;
    QDateTime m_maximum;
    QDate m_firstDay;
    PickerWheel *m_dateWheel;
    PickerWheel *m_hourWheel;
    PickerWheel *m_minuteWheel;
    CalendarWheels *m_calendar;
};
