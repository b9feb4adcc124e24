/*
 * Builds a line edit with the phone text-field style and equal left and right text insets.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    PhoneSheet::set(this, PhoneSheet::TextField);
    PhoneSheet::install(this);
    setTextMargins(PhoneLook::kFieldTextInset, 0, PhoneLook::kFieldTextInset, 0);
}
