/*
 * Builds the framed, hinted text fields of the account forms and splits one form row between a
 * code field and a fixed-width code button.
 */
#include "shell/account/AccountField.h"

#include "core/ui/StyleRole.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kCodeButtonWidth = 100;
constexpr int kCodeButtonGap = 10;
} // namespace

namespace AccountField {

QLineEdit *make(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    StyleRole::set(field, StyleRole::FormField, StyleRole::Callout);
    return field;
}

void placeCodeRow(QLineEdit *field, QPushButton *button, const QRect &row)
{
    // The button keeps its fixed width and the field takes the rest. For example, a row 300 wide
    // gives the field 300 - 10 - 100 = 190, and the button then starts at x + 200.
    const int fieldWidth = row.width() - kCodeButtonGap - kCodeButtonWidth;
    field->setGeometry(row.x(), row.y(), fieldWidth, row.height());
    button->setGeometry(row.x() + fieldWidth + kCodeButtonGap, row.y(), kCodeButtonWidth, row.height());
}

} // namespace AccountField
