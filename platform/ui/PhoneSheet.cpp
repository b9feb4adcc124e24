#include "platform/ui/PhoneSheet.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QMetaEnum>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace PhoneSheet {

namespace {

constexpr const char *kPartProperty = "phonePart";

QString keyOf(Part part)
{
    return QLatin1StringView(QMetaEnum::fromType<Part>().valueToKey(part));
}

QString css(quint32 rgb)
{
    return Color::css(rgb);
}

QString px(int pixels)
{
    return QString::number(pixels) + QStringLiteral("px");
}

// A rule for the widgets of the given parts, in the given state (":pressed") or any.
QString rule(std::initializer_list<Part> parts, const QString &declarations, QLatin1StringView state = {})
{
    QStringList selectors;
    for (Part part : parts)
        selectors.append(QStringLiteral("*[%1=\"%2\"]%3").arg(QLatin1StringView(kPartProperty), keyOf(part), state));
    return selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + declarations + QStringLiteral(" }");
}

QString build()
{
    using namespace PhoneLook;
    const QLatin1StringView focus(":focus");
    return QStringList{
        // A bar item is its title or image alone, in the tint its bar gives it.
        rule({BarButton},
             QStringLiteral("border: none; background: transparent; font-size: %1;").arg(px(kBarItemFontPixels))),
        // A white box with a thin grey rounded frame, darker while it has the focus.
        rule({TextField}, QStringLiteral("background: %1; border: 1px solid %2; border-radius: %3; font-size: %4;")
                              .arg(css(kWhite), css(kSeparator), px(kFieldCornerRadius), px(kFieldFontPixels))),
        rule({TextField}, QStringLiteral("border-color: %1;").arg(css(kSecondaryLabel)), focus),
    }
        .join(QLatin1Char('\n'));
}

} // namespace

void install(QWidget *control)
{
    control->setStyleSheet(styleSheet());
}

void set(QWidget *widget, Part part)
{
    widget->setProperty(kPartProperty, keyOf(part));
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString styleSheet()
{
    static const QString sheet = build();
    return sheet;
}

} // namespace PhoneSheet
