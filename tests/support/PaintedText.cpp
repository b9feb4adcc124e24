/*
 * Renders a widget and its children onto a device whose paint engine records each piece of text
 * instead of drawing it, keeping its baseline (mapped through the painter's transform), font
 * ascent, descent, advance and pen colour, and ignoring everything else. of() then groups the
 * pieces by baseline height and joins each group into one line. Because std::map keeps its keys
 * sorted by y, the lines come out top to bottom.
 */
#include "support/PaintedText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

// A paint engine that keeps the text items it is given and draws nothing else.
class TextRecorder : public QPaintEngine
{
public:
    struct Piece
    {
        QPointF baseline;
        QString text;
        qreal ascent;
        qreal descent;
        qreal advance;
        QColor colour;
    };

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        // Only the transform and the pen are followed: the transform puts text at widget
        // coordinates, and the pen supplies its colour.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QFontMetricsF metrics(item.font());
        // Ascent, descent and advance come from the item's own font, so each fallback piece is
        // measured in the font it was drawn with.
        pieces.append({m_transform.map(p), item.text(), metrics.ascent(), metrics.descent(),
                       metrics.horizontalAdvance(item.text()), m_pen.color()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}

    QList<Piece> pieces;

private:
    QTransform m_transform;
    QPen m_pen;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    TextRecorder &recorder() { return m_engine; }

protected:
    // Fixed metrics of 96 dpi and pixel ratio 1 give the painter a plain device the size of the
    // widget; any other metric reads as 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecorder m_engine;
};

} // namespace

namespace PaintedText {

QList<Line> of(QWidget *widget)
{
    RecordingDevice device(widget->size());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    // A line in several fonts (a fallback for some characters) comes as several pieces along
    // one baseline.
    std::map<qreal, QList<TextRecorder::Piece>> byBaseline;
    for (const TextRecorder::Piece &piece : device.recorder().pieces)
        byBaseline[piece.baseline.y()].append(piece);
    QList<Line> lines;
    for (auto &[y, pieces] : byBaseline) {
        std::sort(pieces.begin(), pieces.end(),
                  [](const auto &a, const auto &b) { return a.baseline.x() < b.baseline.x(); });
        Line line;
        qreal ascent = 0, descent = 0, right = 0;
        for (const TextRecorder::Piece &piece : pieces) {
            line.text += piece.text;
            ascent = std::max(ascent, piece.ascent);
            descent = std::max(descent, piece.descent);
            // The right edge is the furthest piece end, so a piece of text ending last on the line
            // stretches the box to cover it.
            right = std::max(right, piece.baseline.x() + piece.advance);
        }
        // The colour is that of the leftmost piece, and the box starts at that piece's baseline x.
        line.colour = pieces.first().colour;
        line.box = QRectF(QPointF(pieces.first().baseline.x(), y - ascent), QPointF(right, y + descent));
        lines.append(line);
    }
    return lines;
}

} // namespace PaintedText
