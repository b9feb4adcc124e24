#pragma once

#include <QProxyStyle>

// The phone's ways of drawing that no screen has to ask for, set for the whole application by
// the first window:
// - a line of text that does not fit its box ends in "…" instead of being cut off, and a
//   one-line label gives way in a layout that has no room for all of its text;
// - text of several lines shows the lines that fit its box whole, never a line cut through,
//   and the last one shown ends in "…" when text is left over;
// - a scroll bar is a thin indicator along the edge, without arrow buttons or groove;
// - no focus frame is drawn round the control that has the focus.
class PhoneStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Makes it the application's style, once (also under an application style sheet).
    static void install();

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &point,
                                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
