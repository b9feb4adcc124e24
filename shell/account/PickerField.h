#pragma once

#include <QPushButton>

// A field of the account forms that opens a picker instead of taking typed text: framed as the
// fields are, its title the value picked, and while there is none, a hint in the fields'
// placeholder colour (the title itself stays empty).
class PickerField : public QPushButton
{
    Q_OBJECT
public:
    PickerField(const QString &placeholder, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_placeholder;
};
