#include "platform/ui/PhoneSheet.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QApplication>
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

// A rule for the widgets of the given parts, or with a suffix for them in a state (":pressed")
// or for the widgets inside them (" *").
QString rule(std::initializer_list<Part> parts, const QString &declarations, QLatin1StringView suffix = {})
{
    QStringList selectors;
    for (Part part : parts)
        selectors.append(QStringLiteral("*[%1=\"%2\"]%3").arg(QLatin1StringView(kPartProperty), keyOf(part), suffix));
    return selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + declarations + QStringLiteral(" }");
}

QString build()
{
    using namespace PhoneLook;
    const QLatin1StringView focus(":focus");
    const QLatin1StringView pressed(":pressed");
    const QLatin1StringView inside(" *");
    const auto dialogButtons = {DialogButton, DestructiveButton, AlertLeftButton, AlertRightButton, AlertBottomButton};
    const QString hairline = QStringLiteral("1px solid ") + css(kDialogHairline);
    const QString corner = px(kAlertCornerRadius);
    const QString toast = QStringLiteral("background: transparent; border: none; margin: 0; padding: 0; color: %1;"
                                         " font-family: \"%2\"; font-size: %3; font-weight: bold; font-style: normal;")
                              .arg(css(kHudText), QApplication::font().family(), px(kHudFontPixels));
    return QStringList{
        // A bar item is its title or image alone, in the tint its bar gives it.
        rule({BarButton},
             QStringLiteral("border: none; background: transparent; font-size: %1;").arg(px(kBarItemFontPixels))),
        // A white box with a thin grey rounded frame, darker while it has the focus.
        rule({TextField}, QStringLiteral("background: %1; border: 1px solid %2; border-radius: %3; font-size: %4;")
                              .arg(css(kWhite), css(kSeparator), px(kFieldCornerRadius), px(kFieldFontPixels))),
        rule({TextField}, QStringLiteral("border-color: %1;").arg(css(kSecondaryLabel)), focus),
        // An alert: a white rounded panel with black texts.
        rule({AlertPanel}, QStringLiteral("background: %1; border-radius: %2;").arg(css(kWhite), corner)),
        rule({AlertText}, QStringLiteral("color: %1; background: transparent;").arg(css(kBlack))),
        // The buttons of alerts and action sheets: white, a hairline above, the title in the tint
        // or, for what destroys, in red.
        rule(dialogButtons, QStringLiteral("border: none; border-top: %1; background: %2; color: %3;")
                                .arg(hairline, css(kWhite), css(kTint))),
        rule(dialogButtons, QStringLiteral("background: %1;").arg(css(kDialogPressed)), pressed),
        rule({DestructiveButton}, QStringLiteral("color: %1;").arg(css(kDestructive))),
        // An alert's buttons round the panel's corners they sit in; of two side by side, the
        // left one has a hairline on its right.
        rule({AlertLeftButton},
             QStringLiteral("border-bottom-left-radius: %1; border-right: %2;").arg(corner, hairline)),
        rule({AlertRightButton}, QStringLiteral("border-bottom-right-radius: %1;").arg(corner)),
        rule({AlertBottomButton},
             QStringLiteral("border-bottom-left-radius: %1; border-bottom-right-radius: %1;").arg(corner)),
        // An action sheet: its buttons on the grouped grey, under a quiet title.
        rule({SheetPanel}, QStringLiteral("background: %1;").arg(css(kGroupedBackground))),
        rule({SheetTitle}, QStringLiteral("color: %1; background: %2; font-size: %3;")
                               .arg(css(kSheetTitle), css(kWhite), px(kSheetTitleFontPixels))),
        // What a swiped row offers, and the title over a table pulled down.
        rule({DeleteButton}, QStringLiteral("background-color: %1; color: %2; border: none; font-size: %3;")
                                 .arg(css(kDestructive), css(kWhite), px(kDeleteFontPixels))),
        rule({RefreshTitle},
             QStringLiteral("color: %1; font-size: %2;").arg(css(kRefreshText), px(kRefreshFontPixels))),
        // A toast sets every look a screen's sheet could give its box, icon or text, so that it
        // looks the same on every screen.
        rule({Toast}, toast),
        rule({Toast}, toast, inside),
        rule({MapCallout}, QStringLiteral("background: %1; color: %2; border: 1px solid %3; border-radius: %4;"
                                          " padding: %5 %6;")
                               .arg(css(kWhite), css(kCalloutText), css(kCalloutBorder), px(kCalloutCornerRadius),
                                    px(kCalloutPadding), px(kCalloutTextInset))),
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
