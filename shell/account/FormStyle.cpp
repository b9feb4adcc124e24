#include "shell/account/FormStyle.h"

#include <QLineEdit>
#include <QPushButton>

namespace FormStyle {

QLineEdit *textField(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #DDDDDD; border-radius: 4px; padding: 0 8px;"
                                        " font-size: 15px; background: white; }"
                                        "QLineEdit:read-only { background: #F2F2F2; color: #666666; }"));
    return field;
}

QPushButton *primaryButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #E83537; color: white; border: none;"
                                         " border-radius: 4px; font-size: 15px; }"
                                         "QPushButton:pressed { background-color: #B8292B; }"));
    return button;
}

} // namespace FormStyle
