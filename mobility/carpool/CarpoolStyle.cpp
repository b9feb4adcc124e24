/*
 * Builds the shared carpool widgets and style sheets. Button heights use the 44-pixel touch size,
 * and the primary button and a chosen filter take the app's brand colour. Each builder returns a
 * new widget owned by the given parent.
 */
#include "mobility/carpool/CarpoolStyle.h"

#include "core/ui/AppStyle.h"

#include <QLabel>
#include <QPushButton>

namespace CarpoolStyle {

QPushButton *redButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFixedHeight(kTouchHeight);
    // The red button greys to #c8c8c8 when disabled. Its height is fixed, unlike the plain button.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 3px;"
                                         " font-size: 16px; }"
                                         " QPushButton:disabled { background: #c8c8c8; }")
                              .arg(AppStyle::brand().name()));
    return button;
}

QPushButton *plainButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    // Only a minimum height is set, so the plain button can grow with its layout.
    button->setMinimumHeight(kTouchHeight);
    return button;
}

QString filterButtonStyle(bool selected)
{
    // Choosing changes only the border colour. Background, text and size stay the same.
    const QString border = selected ? AppStyle::brand().name() : QStringLiteral("#ececec");
    return QStringLiteral("QPushButton { border: 1px solid %1; background: white; color: #333333; font-size: 13px; }")
        .arg(border);
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Sets the caption's text colour and size through a style sheet.
    label->setStyleSheet(QStringLiteral("color: #333333; font-size: 14px;"));
    return label;
}

} // namespace CarpoolStyle
