#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The order confirmation popup: the start and end names and two buttons, the confirm button's
// title carrying the countdown. Its parts also answer to their tags (1 confirm, 2 cancel,
// 11 start name, 12 end name).
class CallCarConfirmView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 2;
    static constexpr int kFromLabelTag = 11;
    static constexpr int kToLabelTag = 12;

    // `darkensWhenPressed`: the confirm button's picture darkens under the finger.
    explicit CallCarConfirmView(bool darkensWhenPressed, QWidget *parent = nullptr);

    QPushButton *confirmButton() const { return m_confirmButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QLabel *fromFillLabel() const { return m_fromFillLabel; }
    QLabel *toFillLabel() const { return m_toFillLabel; }

private:
    QPushButton *m_confirmButton;
    QPushButton *m_cancelButton;
    QLabel *m_fromFillLabel;
    QLabel *m_toFillLabel;
};
