// The names the map draws over its lines: districts while the city is seen whole, roads when
// close in, places by importance from their own zoom on; none drawn over another.
#include "support/NamedCases.h"
#include "support/PaintedText.h"

#include "platform/map/MapDataset.h"
#include "platform/map/MapRenderer.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>

namespace {

// Phone-sized screen, used for the widget's size, its viewport and the on-screen check.
constexpr QSize kScreen(320, 568);

// The compiled-in city as a phone-sized map shows it at a zoom level over the city centre.
class CityMap : public QWidget
{
public:
    // The viewport is centred on a fixed point of the city centre in map coordinates; only the
    // zoom changes between cases.
    explicit CityMap(double zoom)
        : m_renderer(MapDataset::shared()), m_viewport{
                                                MapGeometry::pointForCoordinate(QGeoCoordinate(31.2304, 121.4737)),
                                                zoom, kScreen}
    {
        // Sized to kScreen so the painted area is the same as the viewport the labels are laid out
        // for.
        resize(kScreen);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_renderer.render(painter, m_viewport);
    }

private:
    MapRenderer m_renderer;
    MapViewport m_viewport;
};

// Which kinds of names are expected at one zoom. Each flag must match exactly, so a kind meant to
// be absent fails if even one of its names is drawn.
struct LabelCase
{
    std::string name;
    double zoom;
    bool districts;
    bool roads;
    bool places;
};

void PrintTo(const LabelCase &c, std::ostream *out)
{
    *out << c.name;
}

class MapLabels : public ::testing::TestWithParam<LabelCase>
{};

// Collects the name of every item in any container whose items have a name field; duplicate names
// collapse into one.
template <typename Items>
std::set<QString> namesOf(const Items &items)
{
    std::set<QString> names;
    for (const auto &item : items)
        names.insert(item.name);
    return names;
}

} // namespace

TEST_P(MapLabels, EachKindAtItsZoomNoneOverAnother)
{
    const MapDataset &city = MapDataset::shared();
    ASSERT_TRUE(city.isLoaded());
    const std::set<QString> districts = namesOf(city.districts());
    const std::set<QString> roads = namesOf(city.roads());
    std::set<QString> places;
    for (const auto &place : city.places())
        places.insert(place.kind == QLatin1String("metro") ? place.name.chopped(5) : place.name);

    CityMap map(GetParam().zoom);
    // Every piece of text the widget paints, each with the box it covers.
    const QList<PaintedText::Line> labels = PaintedText::of(&map);
    bool anyDistrict = false, anyRoad = false, anyPlace = false;
    for (const PaintedText::Line &label : labels) {
        const bool district = districts.count(label.text), road = roads.count(label.text),
                   place = places.count(label.text);
        // Every drawn text must be a district, road or place name of the city; the same text may
        // count as more than one kind.
        EXPECT_TRUE(district || road || place) << label.text.toStdString() << " is no name of the city";
        anyDistrict = anyDistrict || district;
        anyRoad = anyRoad || road;
        anyPlace = anyPlace || place;
    }
    EXPECT_EQ(anyDistrict, GetParam().districts);
    EXPECT_EQ(anyRoad, GetParam().roads);
    EXPECT_EQ(anyPlace, GetParam().places);

    // Every label must lie wholly on screen, and no two boxes may intersect; each pair is checked
    // once.
    const QRectF screen(QPointF(0, 0), QSizeF(kScreen));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(screen.contains(labels[i].box)) << labels[i].text.toStdString();
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                << labels[i].text.toStdString() << " over " << labels[j].text.toStdString();
    }
}

// At zoom 11 only districts show, at 12 places join them, and at 15 districts give way to roads.
INSTANTIATE_TEST_SUITE_P(Zooms, MapLabels,
                         ::testing::Values(LabelCase{"WholeCity", 11.0, true, false, false},
                                           LabelCase{"CityCentre", 12.0, true, false, true},
                                           LabelCase{"Streets", 15.0, false, true, true}),
                         NamedCases::ByName());
