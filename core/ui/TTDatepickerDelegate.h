#pragma once

#include <QDateTime>
#include <QString>

// Hears the choice made in a TTDatepickerView.
class TTDatepickerDelegate
{
public:
    virtual ~TTDatepickerDelegate() = default;
    // The picked date and the same date as "yyyy-MM-dd HH:mm".
    virtual void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) = 0;
    virtual void didCancel() = 0;
};
