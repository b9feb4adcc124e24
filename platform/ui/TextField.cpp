#include "platform/ui/TextField.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 5px;"
                                 " font-size: 15px; } QLineEdit:focus { border-color: %3; }")
                      .arg(Color::css(PhoneLook::kWhite), Color::css(PhoneLook::kSeparator),
                           Color::css(PhoneLook::kSecondaryLabel)));
    setTextMargins(kTextInset, 0, kTextInset, 0);
}
