/*
 * Sets year, month and day PickerWheels side by side and keeps them on a real date. Rows count
 * from zero: a year's row is its offset from m_firstYear, and month and day rows are one less than
 * their numbers. Any turn refits the day wheel to the year and month shown before emitting
 * dateTurned(), and setYears() and setDate() move the wheels in the same order: refit days, then
 * select.
 */
#include "platform/ui/CalendarWheels.h"

#include "platform/ui/PickerWheel.h"

#include <algorithm>

namespace {

// The widest range of years stands in for "no limit".
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2999;
// Shares of the width: the year's four digits take the most.
constexpr double kYearShare = 0.4;
constexpr double kMonthShare = 0.3;

// The number the digits name, as a row counted from 1, or -1 when it names none of `count`.
int countedRow(const QString &digits, int count)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    // "07" gives row 6; "0", "13" or non-digits give -1.
    return ok && value >= 1 && value <= count ? value - 1 : -1;
}

} // namespace

CalendarWheels::CalendarWheels(QWidget *parent)
    : QWidget(parent), m_firstYear(kFirstYear), m_lastYear(kLastYear), m_yearWheel(new PickerWheel(this)),
      m_monthWheel(new PickerWheel(this)), m_dayWheel(new PickerWheel(this))
{
    m_yearWheel->setAccessibleName(QStringLiteral("年"));
    m_monthWheel->setAccessibleName(QStringLiteral("月"));
    m_dayWheel->setAccessibleName(QStringLiteral("日"));
    m_monthWheel->setRows(
        12, [](int row) { return QStringLiteral("%1月").arg(row + 1); }, true);
    m_yearWheel->setDigitLookup(
        [this](const QString &digits) { return digits.size() == 4 ? yearRow(digits.toInt()) : -1; }, 4);
    m_monthWheel->setDigitLookup([](const QString &digits) { return countedRow(digits, 12); }, 2);
    // The day count is read when the digits are typed, so it follows the month shown.
    m_dayWheel->setDigitLookup([this](const QString &digits) { return countedRow(digits, m_dayWheel->rowCount()); }, 2);
    for (PickerWheel *wheel : wheels())
        connect(wheel, &PickerWheel::rowSelected, this, &CalendarWheels::wheelTurned);
    setFocusProxy(m_yearWheel);
    setYears(kFirstYear, kLastYear);
}

void CalendarWheels::setYears(int first, int last)
{
    // Read before the range changes, so the same day can be shown again within the new years.
    const QDate shown = date();
    m_firstYear = first;
    // Keeps at least one year row when `last` is before `first`.
    m_lastYear = std::max(first, last);
    m_yearWheel->setRows(m_lastYear - m_firstYear + 1,
                         [this](int row) { return QStringLiteral("%1年").arg(m_firstYear + row); });
    setDate(shown.isValid() ? shown : QDate(m_firstYear, 1, 1), false);
}

int CalendarWheels::yearRow(int year) const
{
    return year >= m_firstYear && year <= m_lastYear ? year - m_firstYear : -1;
}

QDate CalendarWheels::date() const
{
    return QDate(m_firstYear + m_yearWheel->selectedRow(), m_monthWheel->selectedRow() + 1,
                 m_dayWheel->selectedRow() + 1);
}

void CalendarWheels::setDate(QDate date, bool animated)
{
    if (!date.isValid())
        return;
    // A year outside the range is held to its nearer end, keeping month and day.
    const int year = std::clamp(date.year(), m_firstYear, m_lastYear);
    // The day rows must fit the month before the day is selected.
    fitDays(year, date.month());
    m_yearWheel->selectRow(year - m_firstYear, animated);
    m_monthWheel->selectRow(date.month() - 1, animated);
    // 29 February 1896 over years from 1900: the year becomes 1900, February has 28 days, and the
    // day row is 27.
    m_dayWheel->selectRow(std::min(date.day(), m_dayWheel->rowCount()) - 1, animated);
}

void CalendarWheels::fitDays(int year, int month)
{
    const int days = QDate(year, month, 1).daysInMonth();
    // Rows are only rebuilt when the count changes, so a turn between two 31-day months leaves the
    // day wheel alone.
    if (days != m_dayWheel->rowCount())
        m_dayWheel->setRows(
            days, [](int row) { return QStringLiteral("%1日").arg(row + 1); }, true);
}

void CalendarWheels::wheelTurned()
{
    // Refit before date() is read, so the date is built from a day wheel sized for the month now
    // shown.
    fitDays(m_firstYear + m_yearWheel->selectedRow(), m_monthWheel->selectedRow() + 1);
    emit dateTurned(date());
}

void CalendarWheels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At a width of 300 the year takes 120, the month 90 and the day the remaining 90, including
    // any rounding left over.
    const int yearWidth = int(width() * kYearShare);
    const int monthWidth = int(width() * kMonthShare);
    m_yearWheel->setGeometry(0, 0, yearWidth, height());
    m_monthWheel->setGeometry(yearWidth, 0, monthWidth, height());
    m_dayWheel->setGeometry(yearWidth + monthWidth, 0, width() - yearWidth - monthWidth, height());
}
