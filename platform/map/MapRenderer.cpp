/*
 * Draws the base map for a viewport from a dataset it only reads. The constructor precomputes road
 * polylines with their bounds, the bounds of water and metro lines, and the order places are
 * labelled in, so each frame can skip what lies off screen. render paints land, then water and
 * land areas, then the strokes forEachStroke yields (the same sequence visibleStrokes collects),
 * then names. Through LabelSpace, district, road and place names give way, in that order, to those
 * placed before them. Each place label drawn is recorded so placeAt can answer taps until the next
 * render.
 */
#include "platform/map/MapRenderer.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Axis-aligned box around the points as origin plus size: (2,5) and (4,1) give origin (2,1) and
// size (2,4). A single point gives a zero size, and no points give a default MapRect.
MapRect boundsOf(const std::vector<MapPoint> &points)
{
    if (points.empty())
        return {};
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const MapPoint &p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// Edges count as touching, and the margin widens a on every side: if a spans x 0 to 10 and b
// starts at 12, they meet with margin 2 (12 <= 10 + 2) but not with margin 0.
bool intersects(const MapRect &a, const MapRect &b, double margin)
{
    return a.origin.x - margin <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width + margin
           && a.origin.y - margin <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height + margin;
}

// The rank is the kind's position in the list, lower labelled first; a kind not listed ranks after
// all of them, e.g. "park" gives 6 and an unknown kind 9.
int kindRank(const QString &kind)
{
    static const QStringList order{QStringLiteral("transport"), QStringLiteral("landmark"), QStringLiteral("metro"),
                                   QStringLiteral("business"),  QStringLiteral("hospital"), QStringLiteral("school"),
                                   QStringLiteral("park"),      QStringLiteral("shopping"), QStringLiteral("office")};
    const int i = int(order.indexOf(kind));
    return i < 0 ? int(order.size()) : i;
}

} // namespace

MapRenderer::MapRenderer(const MapDataset &dataset) : m_dataset(dataset)
{
    const auto &nodePoints = dataset.nodePoints();
    // Each road's node numbers index nodePoints, so they must be in range; the points are copied
    // once so frames need not look them up.
    for (const auto &road : dataset.roads()) {
        RoadShape shape;
        for (int n : road.nodes)
            shape.points.push_back(nodePoints[n]);
        shape.bounds = boundsOf(shape.points);
        shape.roadClass = int(road.roadClass);
        shape.tunnel = road.structure == MapDataset::Structure::Tunnel;
        m_roads.push_back(std::move(shape));
    }
    for (const auto &water : dataset.water())
        m_waterBounds.push_back(boundsOf(water.points));
    for (const auto &line : dataset.metroLines())
        m_metroBounds.push_back(boundsOf(line.points));
    for (int i = 0; i < int(dataset.places().size()); ++i)
        m_placeOrder.push_back(i);
    // The sort is stable, so places of the same kind keep their dataset order; lower ranks come
    // first and so claim label space before the rest.
    std::stable_sort(m_placeOrder.begin(), m_placeOrder.end(), [&](int a, int b) {
        return kindRank(dataset.places()[a].kind) < kindRank(dataset.places()[b].kind);
    });
    // One cache slot per place, road and district, matched by index and filled on first draw by
    // staticText.
    m_placeTexts.resize(dataset.places().size());
    m_roadTexts.resize(dataset.roads().size());
    m_districtTexts.resize(dataset.districts().size());
}

// A slot is set up only while its text is empty; after that the cached text is reused and any text
// passed for that index is ignored.
QStaticText &MapRenderer::staticText(std::vector<QStaticText> &cache, int index, const QString &text)
{
    QStaticText &t = cache[index];
    if (t.text().isEmpty()) {
        t.setText(text);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
    }
    return t;
}

bool MapRenderer::roadVisible(int roadClass, double zoom) const
{
    switch (roadClass) {
    // Class 0 shows at every zoom, class 1 from 10.5 and every other class from 13.
    case 0:
        return true;
    case 1:
        return zoom >= 10.5;
    default:
        return zoom >= 13.0;
    }
}

double MapRenderer::roadWidth(int roadClass, double zoom)
{
    // The base width doubles every two zoom levels from zoom 12, kept within 0.8 to 18 pixels:
    // class 0 at zoom 14 is 3 × 2 = 6, and at zoom 8 it is 0.75, which clamps to 0.8. roadClass
    // indexes the array, so only 0 to 2 are valid.
    static const double base[] = {3.0, 2.2, 1.6};
    return std::clamp(base[roadClass] * std::exp2((zoom - 12.0) * 0.5), 0.8, 18.0);
}

QColor MapRenderer::roadColor(int roadClass)
{
    switch (roadClass) {
    case 0:
        return Color::fromRGB(PhoneLook::kMapExpressway);
    case 1:
        return Color::fromRGB(PhoneLook::kMapArterial);
    default:
        return Color::fromRGB(PhoneLook::kMapStreet);
    }
}

int MapRenderer::placeMinZoom(const QString &kind)
{
    if (kind == QLatin1String("transport") || kind == QLatin1String("landmark"))
        return 12;
    if (kind == QLatin1String("metro"))
        return 13;
    return 14;
}

void MapRenderer::render(QPainter &painter, const MapViewport &viewport)
{
    // The whole viewport starts as land, so drawAreas need only paint water and land shapes on it;
    // names come last, over everything.
    painter.fillRect(QRect(QPoint(0, 0), viewport.size), landColor());
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawAreas(painter, viewport);
    painter.setBrush(Qt::NoBrush);
    forEachStroke(viewport, [&](const QPolygonF &line, const QPen &pen) {
        painter.setPen(pen);
        painter.drawPolyline(line);
    });
    drawLabels(painter, viewport);
}

void MapRenderer::drawAreas(QPainter &painter, const MapViewport &viewport)
{
    const MapRect visible = viewport.visibleRect();
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < m_dataset.water().size(); ++i) {
        const auto &water = m_dataset.water()[i];
        // Rivers are drawn as strokes, not areas. Shapes are painted in dataset order, so a land
        // shape covers any water painted before it.
        if (water.kind == MapDataset::Water::Kind::River || !intersects(m_waterBounds[i], visible, 0))
            continue;
        m_buffer.resize(int(water.points.size()));
        for (size_t j = 0; j < water.points.size(); ++j)
            m_buffer[int(j)] = viewport.toPixel(water.points[j]);
        painter.setBrush(water.kind == MapDataset::Water::Kind::Land ? landColor() : waterColor());
        painter.drawPolygon(m_buffer);
    }
}

void MapRenderer::forEachStroke(const MapViewport &viewport,
                                const std::function<void(const QPolygonF &, const QPen &)> &stroke)
{
    const MapRect visible = viewport.visibleRect();
    const double k = viewport.pointsPerPixel();
    const auto toPixels = [&](const std::vector<MapPoint> &points) {
        m_buffer.resize(int(points.size()));
        for (size_t j = 0; j < points.size(); ++j)
            m_buffer[int(j)] = viewport.toPixel(points[j]);
        return m_buffer;
    };

    // Rivers, as wide as they are on the ground.
    const double metresPerPoint = MapGeometry::metresPerMapPoint(31.2);
    for (size_t i = 0; i < m_dataset.water().size(); ++i) {
        const auto &water = m_dataset.water()[i];
        // A river's ground width in pixels: 200 m at 2 m per point and 5 points per pixel is 20
        // px. The same width back in points is the margin, so a river whose centre line lies just
        // off screen still shows its edge. Narrow rivers are drawn at least 1.5 px wide.
        const double widthPx = water.widthMetres / metresPerPoint / k;
        if (water.kind != MapDataset::Water::Kind::River || !intersects(m_waterBounds[i], visible, widthPx * k))
            continue;
        stroke(toPixels(water.points),
               QPen(waterColor(), std::max(1.5, widthPx), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

    // Metro lines, faint, once the districts give way to streets.
    if (viewport.zoomLevel >= 11.0) {
        // Metro lines are drawn only from zoom 11.
        for (size_t i = 0; i < m_dataset.metroLines().size(); ++i) {
            const auto &line = m_dataset.metroLines()[i];
            if (!intersects(m_metroBounds[i], visible, 0))
                continue;
            stroke(toPixels(line.points), QPen(PhoneLook::metroLine(line.color), 1.5));
        }
    }

    // Roads, the smaller below the larger; a tunnel dashed, as a road out of sight.
    for (int cls = 2; cls >= 0; --cls) {
        // Classes go from 2 down to 0 so the larger roads are drawn over the smaller ones.
        if (!roadVisible(cls, viewport.zoomLevel))
            continue;
        const QPen pen(roadColor(cls), roadWidth(cls, viewport.zoomLevel), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        QPen tunnelPen = pen;
        // Qt measures the dash pattern in pen widths, so the dashes scale with the road; flat caps
        // keep round ends from filling the gaps.
        tunnelPen.setCapStyle(Qt::FlatCap);
        tunnelPen.setDashPattern({1.5, 1.0});
        for (const RoadShape &road : m_roads)
            if (road.roadClass == cls && intersects(road.bounds, visible, 0))
                stroke(toPixels(road.points), road.tunnel ? tunnelPen : pen);
    }
}

std::vector<MapRenderer::Stroke> MapRenderer::visibleStrokes(const MapViewport &viewport)
{
    std::vector<Stroke> strokes;
    forEachStroke(viewport, [&](const QPolygonF &line, const QPen &pen) { strokes.push_back({line, pen}); });
    return strokes;
}

// Where labels already stand: a new one goes only where it is wholly on the map and clear of
// them.
class MapRenderer::LabelSpace
{
public:
    explicit LabelSpace(const QRectF &screen) : m_screen(screen) {}

    const QRectF &screen() const { return m_screen; }
    // A rectangle that crosses the screen edge is refused even when nothing else is there.
    bool isFree(const QRectF &r) const
    {
        if (!m_screen.contains(r))
            return false;
        for (const QRectF &t : m_taken)
            if (t.intersects(r))
                return false;
        return true;
    }
    void take(const QRectF &r) { m_taken.push_back(r); }

private:
    QRectF m_screen;
    std::vector<QRectF> m_taken;
};

void MapRenderer::drawLabels(QPainter &painter, const MapViewport &viewport)
{
    // Cleared first so taps never find labels from an earlier frame.
    m_placeLabels.clear();
    LabelSpace space(QRectF(QPointF(0, 0), QSizeF(viewport.size)));
    QFont font = painter.font();
    font.setPixelSize(PhoneLook::kMapLabelFontPixels);
    painter.setFont(font);
    const double zoom = viewport.zoomLevel;
    // District names (under zoom 13) and road names (from zoom 14) never appear together; between
    // 13 and 14 only place names are drawn. The earlier kinds claim space first, so place names
    // give way to them.
    if (zoom < 13.0)
        drawDistrictNames(painter, viewport, space);
    if (zoom >= 14.0)
        drawRoadNames(painter, viewport, space);
    drawPlaceNames(painter, viewport, space);
    // Places are appended in drawing order; reversing puts the last drawn, which lies on top,
    // first for placeAt.
    std::reverse(m_placeLabels.begin(), m_placeLabels.end());
}

// District names while the city is seen as a whole.
void MapRenderer::drawDistrictNames(QPainter &painter, const MapViewport &viewport, LabelSpace &space)
{
    const QFont font = painter.font();
    QFont big = font;
    big.setPixelSize(PhoneLook::kMapDistrictFontPixels);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(Color::fromRGB(PhoneLook::kMapDistrictName));
    for (int i = 0; i < int(m_dataset.districts().size()); ++i) {
        const auto &district = m_dataset.districts()[i];
        QStaticText &text = staticText(m_districtTexts, i, district.name);
        const QSizeF size = text.size();
        // Each district name is centred on its label coordinate and skipped entirely when it would
        // overlap another name or leave the screen.
        const QPointF at = viewport.toPixel(MapGeometry::pointForCoordinate(district.label));
        const QRectF r(at - QPointF(size.width() / 2, size.height() / 2), size);
        if (!space.isFree(r))
            continue;
        space.take(r);
        painter.drawStaticText(r.topLeft(), text);
    }
    painter.setFont(font);
}

// Road names along the larger roads when close in.
void MapRenderer::drawRoadNames(QPainter &painter, const MapViewport &viewport, LabelSpace &space)
{
    const MapRect visible = viewport.visibleRect();
    const double zoom = viewport.zoomLevel;
    painter.setPen(Color::fromRGB(PhoneLook::kMapRoadName));
    for (int r = 0; r < int(m_roads.size()); ++r) {
        const RoadShape &road = m_roads[r];
        // A road wholly off screen has no segment middle on it.
        if (!roadVisible(road.roadClass, zoom) || !intersects(road.bounds, visible, 0))
            continue;
        // The middle of the longest on-screen segment.
        double best = 0;
        QPointF at;
        // Each segment's middle must lie on screen; the longest such segment wins, so the name
        // goes where the road runs longest in view.
        for (size_t j = 1; j < road.points.size(); ++j) {
            const QPointF a = viewport.toPixel(road.points[j - 1]);
            const QPointF b = viewport.toPixel(road.points[j]);
            const QPointF mid = (a + b) / 2;
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (len > best && space.screen().contains(mid)) {
                best = len;
                at = mid;
            }
        }
        // A road with no on-screen segment middle keeps best at 0; any longest segment under 60 px
        // is too short to carry a name.
        if (best < 60)
            continue;
        QStaticText &text = staticText(m_roadTexts, r, m_dataset.roads()[r].name);
        const QSizeF size = text.size();
        const QRectF rect(at - QPointF(size.width() / 2, size.height() / 2), size);
        if (!space.isFree(rect))
            continue;
        // The claimed area is padded 4 px across and 2 px up and down, while the check used the
        // bare text, so later names keep a gap from this one.
        space.take(rect.adjusted(-4, -2, 4, 2));
        painter.drawStaticText(rect.topLeft(), text);
    }
}

// Place names by importance, each with a dot on its point; remembered, topmost last, for taps.
void MapRenderer::drawPlaceNames(QPainter &painter, const MapViewport &viewport, LabelSpace &space)
{
    const MapRect visible = viewport.visibleRect();
    for (int index : m_placeOrder) {
        const auto &place = m_dataset.places()[index];
        if (viewport.zoomLevel < placeMinZoom(place.kind))
            continue;
        const MapPoint &p = place.point;
        // Only points inside the visible map rectangle, edges included, are labelled; a label can
        // still be refused below if it would leave the screen.
        if (p.x < visible.origin.x || p.y < visible.origin.y || p.x > visible.origin.x + visible.size.width
            || p.y > visible.origin.y + visible.size.height)
            continue;
        QString name = place.name;
        if (place.kind == QLatin1String("metro"))
            name.chop(5); // "(地铁站)": the dot's colour says it
        QStaticText &text = staticText(m_placeTexts, index, name);
        const QSizeF size = text.size();
        const QPointF at = viewport.toPixel(p);
        // The text starts 6 px right of the point, vertically centred on it; box covers the text
        // and an 8 × 8 square around the dot, so no other name overlaps either.
        const QRectF rect(at + QPointF(6, -size.height() / 2), size);
        const QRectF box = rect.united(QRectF(at - QPointF(4, 4), QSizeF(8, 8)));
        if (!space.isFree(box))
            continue;
        space.take(box.adjusted(-2, -2, 2, 2));
        const bool metro = place.kind == QLatin1String("metro");
        painter.setPen(QPen(Color::fromRGB(PhoneLook::kMapPlaceRing), 1.5));
        painter.setBrush(Color::fromRGB(metro ? PhoneLook::kMapStation : PhoneLook::kMapPlace));
        painter.drawEllipse(at, 3.5, 3.5);
        painter.setPen(Color::fromRGB(metro ? PhoneLook::kMapStationName : PhoneLook::kMapPlaceName));
        painter.drawStaticText(rect.topLeft(), text);
        // The hit area is 6 px larger on each side than the box, so an 8 px tall box gives a 20 px
        // tall target.
        m_placeLabels.push_back({index, box.adjusted(-6, -6, 6, 6)});
    }
}

int MapRenderer::placeAt(const QPointF &pixel) const
{
    // Labels are searched topmost first, so where hit areas overlap, the label drawn last wins.
    // Before any render, or when nothing is hit, the answer is -1.
    for (const PlaceLabel &label : m_placeLabels)
        if (label.hitRect.contains(pixel))
            return label.place;
    return -1;
}
