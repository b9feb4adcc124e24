#pragma once

#include "core/ui/AppStyle.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

namespace UiTest {

// The widget as the screen draws it, without the widgets on it.
inline QImage ownPicture(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The colours of AppStyle a style role gives a widget: its text colour, the colour of its ground
// (inside, clear of text and corners) and of its top or bottom edge. Those left out are not checked.
struct RoleColours
{
    std::optional<quint32> text;
    std::optional<quint32> ground;
    std::optional<quint32> topEdge;
    std::optional<quint32> bottomEdge;
};

// The widget shows the given colours as a person sees them.
inline void expectRoleColours(QWidget *widget, const RoleColours &colours)
{
    const QImage picture = ownPicture(widget);
    const int middle = widget->width() / 2;
    if (colours.text) {
        const QPalette::ColorRole textRole = qobject_cast<QAbstractButton *>(widget) ? QPalette::ButtonText
                                             : qobject_cast<QLineEdit *>(widget)     ? QPalette::Text
                                                                                     : QPalette::WindowText;
        EXPECT_EQ(widget->palette().color(textRole), AppStyle::color(*colours.text));
    }
    if (colours.ground) {
        EXPECT_EQ(picture.pixelColor(middle, 4), AppStyle::color(*colours.ground));
    }
    if (colours.topEdge) {
        EXPECT_EQ(picture.pixelColor(middle, 0), AppStyle::color(*colours.topEdge));
    }
    if (colours.bottomEdge) {
        EXPECT_EQ(picture.pixelColor(middle, widget->height() - 1), AppStyle::color(*colours.bottomEdge));
    }
}

} // namespace UiTest
