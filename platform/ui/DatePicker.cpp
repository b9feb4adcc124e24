#include "platform/ui/DatePicker.h"

#include <QDateTimeEdit>
#include <QVBoxLayout>

namespace {
// The widest range the editor accepts stands in for "no limit".
const QDateTime kEarliest(QDate(1900, 1, 1), QTime(0, 0));
const QDateTime kLatest(QDate(2999, 12, 31), QTime(23, 59, 59));
} // namespace

DatePicker::DatePicker(QWidget *parent) : QWidget(parent), m_editor(new QDateTimeEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_editor, 0, Qt::AlignVCenter);
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setMinimumHeight(44);
    m_editor->setStyleSheet(QStringLiteral("font-size: 20px;"));
    m_editor->setDateTime(QDateTime::currentDateTime());
    applyLimits();
    setDatePickerMode(Mode::DateAndTime);
    connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, &DatePicker::dateChanged);
}

void DatePicker::setDatePickerMode(Mode mode)
{
    m_mode = mode;
    // A date-only format would make the editor drop the time part of its value.
    const QDateTime keep = m_editor->dateTime();
    m_editor->setDisplayFormat(mode == Mode::Date ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm"));
    m_editor->setDateTime(keep);
}

QDateTime DatePicker::date() const
{
    return m_editor->dateTime();
}

void DatePicker::setDate(const QDateTime &date)
{
    m_editor->setDateTime(date);
}

void DatePicker::setMinimumDate(const QDateTime &date)
{
    m_minimum = date;
    applyLimits();
}

void DatePicker::setMaximumDate(const QDateTime &date)
{
    m_maximum = date;
    applyLimits();
}

void DatePicker::applyLimits()
{
    m_editor->setDateTimeRange(m_minimum.isValid() ? m_minimum : kEarliest, m_maximum.isValid() ? m_maximum : kLatest);
}
