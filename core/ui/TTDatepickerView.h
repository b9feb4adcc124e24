#pragma once

#include "core/ui/TTDatepickerDelegate.h"

#include <QPointer>
#include <QWidget>

class DatePicker;
class QLabel;
class QPushButton;

// The panel in which the user picks a date or a date and time: a title, the picker, and the
// buttons "设置" (left) and "取消" (right). It never shows or hides itself; its owner presents
// it as a centred popup and takes it down in both delegate callbacks. Owners make it with the
// frame (0, 0, 300, 249) and reuse it, switching the picker's mode through datePicker().
class TTDatepickerView : public QWidget
{
    Q_OBJECT
public:
    explicit TTDatepickerView(QWidget *parent = nullptr);
    explicit TTDatepickerView(const QRect &frame, QWidget *parent = nullptr);

    // Not owned. A delegate that is also a QObject is dropped when it is destroyed.
    void setDelegate(TTDatepickerDelegate *delegate);

    QLabel *titleLabel() const { return m_titleLabel; }
    DatePicker *datePicker() const { return m_datePicker; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void confirmButtonPress();
    void cancelButtonPress();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initialization();
    void layoutParts();
    TTDatepickerDelegate *liveDelegate() const;

    QLabel *m_titleLabel = nullptr;
    DatePicker *m_datePicker = nullptr;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    TTDatepickerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
