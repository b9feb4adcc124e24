#pragma once

#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;

// Picks a date, or a date and a time of day, within optional limits. The value is always a
// full date-time: in date mode the time part is kept as it was and only the day changes.
class DatePicker : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Date, DateAndTime };

    explicit DatePicker(QWidget *parent = nullptr);

    void setDatePickerMode(Mode mode);
    Mode datePickerMode() const { return m_mode; }

    QDateTime date() const;
    // Clamped into the limits.
    void setDate(const QDateTime &date);
    // An invalid date removes the limit.
    void setMinimumDate(const QDateTime &date);
    void setMaximumDate(const QDateTime &date);
    QDateTime minimumDate() const { return m_minimum; }
    QDateTime maximumDate() const { return m_maximum; }

    // The field the user turns; exposed for keyboard-driven tests and styling.
    QDateTimeEdit *editor() const { return m_editor; }

signals:
    void dateChanged(const QDateTime &date);

private:
    void applyLimits();

    Mode m_mode = Mode::DateAndTime;
    QDateTime m_minimum;
    QDateTime m_maximum;
    QDateTimeEdit *m_editor;
};
