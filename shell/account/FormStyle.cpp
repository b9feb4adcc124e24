/*
 * Builds account-screen widgets with inline style sheets: a framed white text field that turns
 * grey, with secondary-text colour, when read-only, and red buttons whose pressed state uses the
 * darker brand red.
 */
#include "shell/account/FormStyle.h"

#include "core/ui/AppStyle.h"

#include <QLineEdit>
#include <QPushButton>

namespace FormStyle {

QLineEdit *textField(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #DDDDDD; border-radius: 4px; padding: 0 8px;"
                                        " font-size: 15px; background: white; }"
                                        "QLineEdit:read-only { background: #F2F2F2; color: %1; }")
                             .arg(AppStyle::css(AppStyle::kSecondaryText)));
    return field;
}

// The font size is the only varying part. For example, fontPixels 15 gives "font-size: 15px", and
// primaryButton passes AppStyle::kCaptionButtonFontPixels.
QString primaryButtonStyle(int fontPixels)
{
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                          " border-radius: 4px; font-size: %2px; }"
                          "QPushButton:pressed { background-color: %3; }")
        .arg(AppStyle::css(AppStyle::kBrandRed))
        .arg(fontPixels)
        .arg(AppStyle::css(AppStyle::kBrandRedPressed));
}

QPushButton *primaryButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setStyleSheet(primaryButtonStyle(AppStyle::kCaptionButtonFontPixels));
    return button;
}

} // namespace FormStyle
