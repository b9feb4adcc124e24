/*
 * Shows one held QDateTime on two sets of wheels. In date-and-time mode there is a day wheel with
 * one row per day between the bounds, plus hour and minute wheels; in date mode there is a
 * CalendarWheels. showOnWheels() moves both sets on every change, so a mode switch finds them
 * already on the date. Each turn builds a candidate value, turnedTo() holds it within the minimum
 * and maximum, turns the wheels back when it had to, and emits dateChanged() only for a new value.
 * Setting a bound rebuilds the day rows and the calendar's years.
 */
#include "platform/ui/DatePicker.h"

#include "platform/ui/CalendarWheels.h"
#include "platform/ui/PickerWheel.h"

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace {
// The widest range the wheels turn through stands in for "no limit".
const QDate kEarliestDay(1900, 1, 1);
const QDate kLatestDay(2999, 12, 31);
// The hour and minute wheels take what two digits need; the day wheel the rest.
constexpr int kTimeWheelWidth = 50;

// The day as the phone's Chinese calendar reads it, with its weekday.
QString dayText(QDate day)
{
    // Built once and shared by every row's text.
    static const QLocale phone(QLocale::Chinese, QLocale::China);
    return phone.toString(day, QStringLiteral("yyyy年M月d日 ddd"));
}

QString twoDigits(int value)
{
    // 7 becomes "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Digits naming a number below `count` (hours, minutes).
int numberRow(const QString &digits, int count)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    // "09" gives row 9; "60" on the minute wheel gives -1.
    return ok && value < count ? value : -1;
}
} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), m_date(QDateTime::currentDateTime()), m_dateWheel(new PickerWheel(this)),
      m_hourWheel(new PickerWheel(this)), m_minuteWheel(new PickerWheel(this)), m_calendar(new CalendarWheels(this))
{
    m_dateWheel->setAccessibleName(QStringLiteral("日期"));
    m_hourWheel->setAccessibleName(QStringLiteral("时"));
    m_minuteWheel->setAccessibleName(QStringLiteral("分"));
    m_hourWheel->setRows(24, twoDigits, true);
    m_minuteWheel->setRows(60, twoDigits, true);
    // Up to eight digits, enough for yyyyMMdd.
    m_dateWheel->setDigitLookup([this](const QString &digits) { return dateRowForDigits(digits); }, 8);
    m_hourWheel->setDigitLookup([](const QString &digits) { return numberRow(digits, 24); }, 2);
    m_minuteWheel->setDigitLookup([](const QString &digits) { return numberRow(digits, 60); }, 2);
    for (PickerWheel *wheel : {m_dateWheel, m_hourWheel, m_minuteWheel})
        connect(wheel, &PickerWheel::rowSelected, this, &DatePicker::wheelsTurned);
    connect(m_calendar, &CalendarWheels::dateTurned, this, &DatePicker::calendarTurned);
    setFocusPolicy(Qt::StrongFocus);
    // Fills the day rows and shows the current time on every wheel, then sizes them and shows
    // those of the mode.
    rebuildDays();
    layoutWheels();
}

void DatePicker::setDatePickerMode(Mode mode)
{
    m_mode = mode;
    layoutWheels();
    // The wheels of the mode left behind did not follow the turns.
    showOnWheels(m_date, false);
}

void DatePicker::setDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    // A date outside the bounds is held to the nearer bound.
    m_date = clamped(date);
    showOnWheels(m_date, false);
}

PickerWheel *DatePicker::yearWheel() const
{
    return m_calendar->yearWheel();
}

PickerWheel *DatePicker::monthWheel() const
{
    return m_calendar->monthWheel();
}

PickerWheel *DatePicker::dayWheel() const
{
    return m_calendar->dayWheel();
}

QList<PickerWheel *> DatePicker::shownWheels() const
{
    if (m_mode == Mode::Date)
        return m_calendar->wheels();
    return {m_dateWheel, m_hourWheel, m_minuteWheel};
}

void DatePicker::setMinimumDate(const QDateTime &date)
{
    m_minimum = date;
    rebuildDays();
}

void DatePicker::setMaximumDate(const QDateTime &date)
{
    m_maximum = date;
    rebuildDays();
}

QDate DatePicker::dayForRow(int row) const
{
    // Row 0 is m_firstDay, the minimum's day or the earliest day.
    return m_firstDay.addDays(row);
}

int DatePicker::rowForDay(QDate day) const
{
    if (!day.isValid())
        return -1;
    const qint64 row = m_firstDay.daysTo(day);
    // Days before the first row or past the last give -1.
    return row >= 0 && row < m_dateWheel->rowCount() ? int(row) : -1;
}

// Typed digits name a day: one or two the day of the month shown, four the month and day
// (MMdd) of the year shown, eight a whole date (yyyyMMdd).
int DatePicker::dateRowForDigits(const QString &digits) const
{
    // With 10 May 2024 shown, "3" gives 3 May 2024, "1225" gives 25 December 2024 and "20240229"
    // that day; a day that does not exist makes an invalid QDate, and rowForDay() returns -1 for
    // it.
    const QDate shown = dayForRow(m_dateWheel->selectedRow());
    switch (digits.size()) {
    case 1:
    case 2:
        return rowForDay(QDate(shown.year(), shown.month(), digits.toInt()));
    case 4:
        return rowForDay(QDate(shown.year(), digits.left(2).toInt(), digits.mid(2).toInt()));
    case 8:
        return rowForDay(QDate::fromString(digits, QStringLiteral("yyyyMMdd")));
    default:
        return -1;
    }
}

void DatePicker::rebuildDays()
{
    m_firstDay = m_minimum.isValid() ? m_minimum.date() : kEarliestDay;
    const QDate lastDay = m_maximum.isValid() ? m_maximum.date() : kLatestDay;
    // Both ends are counted: bounds of 1 and 31 January give 31 rows. At least one row remains
    // when the maximum comes before the minimum.
    const int count = int(std::max<qint64>(1, m_firstDay.daysTo(lastDay) + 1));
    m_dateWheel->setRows(count, [this](int row) { return dayText(dayForRow(row)); });
    m_calendar->setYears(m_firstDay.year(), lastDay.year());
    // The held value is brought within the new bounds, and every wheel is moved to it.
    m_date = clamped(m_date);
    showOnWheels(m_date, false);
}

QDateTime DatePicker::clamped(const QDateTime &date) const
{
    // The minimum is checked first, so it wins when the maximum lies before it.
    if (m_minimum.isValid() && date < m_minimum)
        return m_minimum;
    if (m_maximum.isValid() && date > m_maximum)
        return m_maximum;
    return date;
}

void DatePicker::showOnWheels(const QDateTime &date, bool animated)
{
    // Both sets are moved each time, including the set of the mode not shown.
    m_dateWheel->selectRow(int(m_firstDay.daysTo(date.date())), animated);
    m_hourWheel->selectRow(date.time().hour(), animated);
    m_minuteWheel->selectRow(date.time().minute(), animated);
    m_calendar->setDate(date.date(), animated);
}

void DatePicker::wheelsTurned()
{
    QTime time = m_date.time();
    // In date mode the hour and minute wheels are hidden, so the held time stays; seconds and
    // milliseconds are always kept.
    if (m_mode == Mode::DateAndTime)
        time = QTime(m_hourWheel->selectedRow(), m_minuteWheel->selectedRow(), time.second(), time.msec());
    QDateTime turned = m_date;
    turned.setDate(dayForRow(m_dateWheel->selectedRow()));
    turned.setTime(time);
    turnedTo(turned);
}

void DatePicker::calendarTurned(QDate day)
{
    QDateTime turned = m_date;
    turned.setDate(day);
    turnedTo(turned);
}

void DatePicker::turnedTo(const QDateTime &turned)
{
    const QDateTime value = clamped(turned);
    // A turn past a bound springs back to it, animated.
    if (value != turned)
        showOnWheels(value, true);
    // No signal when holding the turn within the bounds leaves the value as it was.
    if (value == m_date)
        return;
    m_date = value;
    emit dateChanged(m_date);
}

void DatePicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWheels();
}

void DatePicker::layoutWheels()
{
    // At a width of 320 the day wheel takes 0–220, the hour 220–270 and the minute 270–320.
    m_dateWheel->setGeometry(0, 0, width() - 2 * kTimeWheelWidth, height());
    m_hourWheel->setGeometry(width() - 2 * kTimeWheelWidth, 0, kTimeWheelWidth, height());
    m_minuteWheel->setGeometry(width() - kTimeWheelWidth, 0, kTimeWheelWidth, height());
    // The calendar fills the whole picker; only one of the two sets is visible.
    m_calendar->setGeometry(rect());
    const bool withTime = m_mode == Mode::DateAndTime;
    for (QWidget *wheel : {m_dateWheel, m_hourWheel, m_minuteWheel})
        wheel->setVisible(withTime);
    m_calendar->setVisible(!withTime);
    // The keyboard comes to the leftmost wheel shown.
    setFocusProxy(withTime ? static_cast<QWidget *>(m_dateWheel) : m_calendar);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    // Keys other than left and right get QWidget's handling.
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)
        return QWidget::keyPressEvent(event);
    const QList<PickerWheel *> shown = shownWheels();
    // When the focus is on no shown wheel, the index -1 is taken as 0.
    const int at = int(std::max<qsizetype>(0, shown.indexOf(qobject_cast<PickerWheel *>(focusWidget()))));
    // Held within the shown wheels: Right on the rightmost wheel keeps the focus there.
    const int next = std::clamp(at + (event->key() == Qt::Key_Right ? 1 : -1), 0, int(shown.size()) - 1);
    shown.at(next)->setFocus(Qt::OtherFocusReason);
    event->accept();
}
