#include "platform/ui/TextField.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneColors.h"

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 5px;"
                                 " font-size: 15px; } QLineEdit:focus { border-color: %3; }")
                      .arg(Color::css(PhoneColors::kWhite), Color::css(PhoneColors::kSeparator),
                           Color::css(PhoneColors::kSecondaryLabel)));
    setTextMargins(kTextInset, 0, kTextInset, 0);
}
