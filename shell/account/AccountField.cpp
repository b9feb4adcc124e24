#include "shell/account/AccountField.h"

#include "core/ui/StyleRole.h"

#include <QLineEdit>

namespace AccountField {

QLineEdit *make(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    StyleRole::set(field, StyleRole::FormField, StyleRole::Callout);
    return field;
}

} // namespace AccountField
