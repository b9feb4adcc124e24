/*
 * Paints the button as usual. Then, only while its title is empty, it draws the placeholder
 * left-aligned and vertically centred in the style's contents rectangle, in the palette's
 * placeholder colour and with the button's enabled state.
 */
#include "shell/account/PickerField.h"

#include "core/ui/StyleRole.h"

#include <QStyleOptionButton>
#include <QStylePainter>

PickerField::PickerField(const QString &placeholder, QWidget *parent) : QPushButton(parent), m_placeholder(placeholder)
{
    StyleRole::set(this, StyleRole::FormField, StyleRole::Callout);
}

void PickerField::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // Once a value is picked, the hint is hidden.
    if (!text().isEmpty())
        return;
    // Where the title would stand, in the colour a text field gives its hint.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    style()->drawItemText(&painter, contents, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), m_placeholder,
                          QPalette::PlaceholderText);
}
