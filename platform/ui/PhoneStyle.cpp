#include "platform/ui/PhoneStyle.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionSlider>
#include <QTextLayout>

namespace {

// Text of several lines (wrapped, or broken by the writer) as much of it as its box shows:
// the lines that fit whole, each within the width, the last one ending in "…" when text is
// left over. At least the first line shows, however low the box. Text that fits comes back
// as it was.
QString wholeLines(const QFont &font, const QString &text, QSize box, int flags)
{
    const QString laid = QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere
                       : (flags & Qt::TextWordWrap)   ? QTextOption::WordWrap
                                                      : QTextOption::NoWrap);
    layout.setTextOption(option);
    // Lines stand as QPainter::drawText stands them: the font's leading between them.
    const QFontMetricsF metrics(font);
    QList<QTextLine> shown;
    bool cut = false;
    qreal top = -metrics.leading();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        top += metrics.leading();
        if (!shown.isEmpty() && top + line.height() > box.height()) {
            cut = true;
            break;
        }
        shown.append(line);
        cut = cut || line.naturalTextWidth() > box.width();
        top += line.height();
    }
    layout.endLayout();
    if (!cut)
        return text;

    QStringList lines;
    for (int i = 0; i < shown.size(); ++i) {
        const QTextLine &line = shown.at(i);
        const bool last = i + 1 == shown.size();
        // The last line shown runs on into the text it leaves out.
        QString words = last ? laid.mid(line.textStart()) : laid.mid(line.textStart(), line.textLength());
        if (!last)
            words.remove(QChar::LineSeparator);
        words.replace(QChar::LineSeparator, QLatin1Char(' '));
        lines.append(metrics.elidedText(words, Qt::ElideRight, box.width()));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void PhoneStyle::install()
{
    // Under an application style sheet the application's style is the sheet's, drawing over
    // this one: it is in place while it is either.
    static QPointer<PhoneStyle> installed;
    QStyle *current = QApplication::style();
    if (installed && (current == installed || installed->parent() == current))
        return;
    installed = new PhoneStyle;
    QApplication::setStyle(installed);
}

void PhoneStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A one-line text label may be narrower than its text (which is then elided); a picture
    // label, a wrapping one or one whose width was set keeps its own minimum.
    auto *label = qobject_cast<QLabel *>(widget);
    if (label && !label->wordWrap() && label->pixmap().isNull() && label->minimumWidth() == 0)
        label->setMinimumWidth(1);
}

void PhoneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    // A phone draws no focus frame; an application that follows the keyboard draws its own.
    if (element != PE_FrameFocusRect)
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PhoneStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                              const QString &text, QPalette::ColorRole textRole) const
{
    const bool severalLines = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) || text.contains(QLatin1Char('\n'));
    const QString shown = severalLines ? wholeLines(painter->font(), text, rect.size(), flags)
                                       : painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width(),
                                                                           flags & Qt::TextShowMnemonic);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
}

int PhoneStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return PhoneLook::kScrollIndicatorExtent;
    case PM_ScrollBarSliderMin:
        return PhoneLook::kScrollIndicatorMinLength;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect PhoneStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // The whole bar is the groove; the knob's length shows how much of the content is in view.
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    const int range = bar->maximum - bar->minimum;
    const int knob = range > 0 ? qBound(qMin(PhoneLook::kScrollIndicatorMinLength, length),
                                        int(qint64(length) * bar->pageStep / (range + bar->pageStep)), length)
                               : length;
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - knob, bar->upsideDown);
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(bar->rect.x() + from, bar->rect.y(), size, bar->rect.height())
                          : QRect(bar->rect.x(), bar->rect.y() + from, bar->rect.width(), size);
    };
    switch (subControl) {
    case SC_ScrollBarGroove:
        return bar->rect;
    case SC_ScrollBarSlider:
        return along(start, knob);
    case SC_ScrollBarSubPage:
        return along(0, start);
    case SC_ScrollBarAddPage:
        return along(start + knob, length - start - knob);
    default: // no arrow buttons, no first and last buttons
        return {};
    }
}

QStyle::SubControl PhoneStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                     const QPoint &point, const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    for (SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (subControlRect(control, option, part, widget).contains(point))
            return part;
    return SC_None;
}

void PhoneStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!bar || bar->maximum <= bar->minimum)
        return;
    // A rounded knob along the far edge; nothing else.
    QRect knob = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (bar->orientation == Qt::Horizontal)
        knob = QRect(knob.x(), knob.bottom() - PhoneLook::kScrollIndicatorThickness, knob.width(),
                     PhoneLook::kScrollIndicatorThickness);
    else
        knob = QRect(knob.right() - PhoneLook::kScrollIndicatorThickness, knob.y(),
                     PhoneLook::kScrollIndicatorThickness, knob.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Color::fromRGB(PhoneLook::kBlack, PhoneLook::kScrollIndicatorAlpha));
    painter->drawRoundedRect(QRectF(knob), PhoneLook::kScrollIndicatorThickness / 2.0,
                             PhoneLook::kScrollIndicatorThickness / 2.0);
    painter->restore();
}
