#include "platform/ui/TextField.h"

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #C8C7CC; border-radius: 5px;"
                                 " font-size: 15px; } QLineEdit:focus { border-color: #8E8E93; }"));
    setTextMargins(kTextInset, 0, kTextInset, 0);
}
