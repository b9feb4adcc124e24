/*
 * Keeps the place-search popup for the view. It is built once with a search field above a table,
 * and it slides up from the bottom each time the start or end side is chosen. Its list starts as
 * copies of the cached default places. When the field finishes editing, a keyword search goes out
 * in a city, and only the answer to the latest request replaces the list. Row 0 of the table is
 * always the current location; rows from 1 show the list. A pick emits placePicked with a fresh
 * record and the remembered side. createPoiSearch must run before a search is sent, and
 * buildSerachPopupView before togglePlaceSerachView.
 */
#include "mobility/map/PlaceSearchList.h"

#include "core/session/UserInfoCache.h"
#include "core/store/PoinfoModel.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIView_TTFramePopupView.h"
#include "mobility/map/CommonSelectMapView.h"
#include "mobility/map/EditingEndWatcher.h"
#include "mobility/map/SelectMapWidgets.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QLineEdit>
#include <QtDebug>

using namespace SelectMapWidgets;

namespace {

// These reuse identifiers keep the location row's cell apart from list cells, which have a
// different layout.
const QString kLocationCell = QStringLiteral("LOCATIONCELL");
const QString kPoiInfoCell = QStringLiteral("POIINFOCELL");
// These tags let a reused cell find its name and address labels again without rebuilding them.
constexpr int kNameTag = 301;
constexpr int kAddressTag = 302;
constexpr int kSearchPopupHeight = 350;
constexpr int kSearchPopupBottomGap = 60; // the popup's top sits 410 above the view's bottom

} // namespace

PlaceSearchList::PlaceSearchList(CommonSelectMapView *view) : QObject(view), m_view(view) {}

PlaceSearchList::~PlaceSearchList()
{
    // The field outlives this object: its watcher must not call back into it.
    delete m_searchWatcher;
    // A popup that was never shown has no parent yet.
    if (m_serachPopupView && !m_serachPopupView->parentWidget())
        delete m_serachPopupView;
    // Every record in the list was made with new here and belongs to this object.
    qDeleteAll(m_poiInfoArray);
}

void PlaceSearchList::createPoiSearch()
{
    // It is parented to this object, so it is deleted with it.
    m_poiSearch = new PoiSearch(this);
    m_poiSearch->setDelegate(this);
}

QWidget *PlaceSearchList::buildSerachPopupView()
{
    if (m_serachPopupView)
        return m_serachPopupView;
    const int w = m_view->width();
    auto *popup = new QWidget;
    m_serachPopupView = popup;
    popup->setAutoFillBackground(true);
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    popup->setPalette(palette);
    // Placed from the view's bottom: a view 667 high gives a top of 667 - 350 - 60 = 257.
    popup->setGeometry(0, m_view->height() - kSearchPopupHeight - kSearchPopupBottomGap, w, kSearchPopupHeight);

    m_searchBarView = makeLine(popup, QRect(0, 0, w, PhoneLook::kBarHeight), StyleRole::SearchBar);
    makeImage(m_searchBarView, QStringLiteral("ic_searchBg"), QRect(7, 7, std::max(0, w - 14), 30));
    makeImage(popup, QStringLiteral("carpooling_addr_from"), QRect(20, 14, 16, 16));
    m_serachTextField = makeField(popup);
    m_serachTextField->setGeometry(41, 7, std::max(0, w - 7 - 41), 30);
    m_serachTextField->setPlaceholderText(QStringLiteral("请输入出发地"));
    connect(m_serachTextField, &QLineEdit::returnPressed, this,
            [this] { m_view->textFieldShouldReturn(m_serachTextField); });
    connect(m_serachTextField, &QLineEdit::textEdited, this,
            [](const QString &text) { qDebug().noquote() << "search text:" << text; });
    m_searchWatcher =
        new EditingEndWatcher(m_serachTextField, [this](QLineEdit *field) { m_view->textFieldDidEndEditing(field); });

    m_serachTableView = new TableView(popup);
    m_serachTableView->setGeometry(0, PhoneLook::kBarHeight, w, kSearchPopupHeight - PhoneLook::kBarHeight);
    m_serachTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_serachTableView->setTableFooterView(new QWidget);
    m_serachTableView->setDataSource(this);
    m_serachTableView->setDelegate(this);

    // The default places, copied: the popup's list is its own.
    for (PoinfoModel *place : UserInfoCache::shareApi()->defaultPois()) {
        // These copies are needed because a search answer deletes every record in the list;
        // deleting the cache's own records would break the cache.
        auto *copy = new PoinfoModel;
        copy->setName(place->name());
        copy->setAddress(place->address());
        copy->setLatitude(place->latitude());
        copy->setLongitude(place->longitude());
        copy->setAddrType(place->addrType());
        m_poiInfoArray.append(copy);
    }
    m_serachTableView->reloadData();
    return popup;
}

void PlaceSearchList::togglePlaceSerachView(bool fromStart)
{
    m_isToggleByFrom = fromStart;
    // The geometry is recomputed at each opening, so a view resized since the build still gets a
    // popup at its bottom.
    m_serachPopupView->setGeometry(0, m_view->height() - kSearchPopupHeight - kSearchPopupBottomGap, m_view->width(),
                                   kSearchPopupHeight);
    UIView_TTFramePopupView::ttPresentFramePopupView_animationType_dismissed(
        m_view, m_serachPopupView, UIView_TTFramePopupView::SlideBottomTop, [] {});
}

void PlaceSearchList::dismiss()
{
    UIView_TTFramePopupView::ttDismissPopupViewControllerWithanimationType(m_view,
                                                                           UIView_TTFramePopupView::SlideBottomTop);
}

void PlaceSearchList::endEditing()
{
    if (m_searchWatcher)
        m_searchWatcher->finish();
}

void PlaceSearchList::textFieldDidEndEditing(QLineEdit *textField)
{
    if (textField == m_serachTextField) {
        // The request id is kept so that onGetPoiResult drops older answers. A zero id is logged
        // as a failed send. The search asks for page 0 with kSearchPageCapacity results.
        m_poiRequest = m_poiSearch->poiSearchInCity({kSearchCity, textField->text(), 0, kSearchPageCapacity});
        qDebug(m_poiRequest ? "检索发送成功" : "检索发送失败");
    }
}

void PlaceSearchList::onGetPoiResult(PoiSearch *, const PoiResult &result, SearchErrorCode error)
{
    // Only the answer to the latest keyword counts.
    if (result.requestId != m_poiRequest)
        return;
    // An ambiguous answer is only logged, and the current list stays.
    if (error == SearchErrorCode::AmbiguousRouteAddress) {
        qDebug("起始点有歧义");
        return;
    }
    // Any other error also leaves the list as it was.
    if (error != SearchErrorCode::NoError)
        return;
    // The old records are deleted before the new ones are made. Search results always get address
    // type 1.
    qDeleteAll(m_poiInfoArray);
    m_poiInfoArray.clear();
    for (const PoiInfo &info : result.poiInfoList) {
        auto *place = new PoinfoModel;
        place->setName(info.name);
        place->setAddress(info.address);
        place->setLatitude(info.pt.latitude());
        place->setLongitude(info.pt.longitude());
        place->setAddrType(1);
        m_poiInfoArray.append(place);
    }
    m_serachTableView->reloadData();
}

int PlaceSearchList::tableView_numberOfRowsInSection(TableView *, int)
{
    // One extra row for the current location, so an empty list still shows one row.
    return int(m_poiInfoArray.size()) + 1;
}

int PlaceSearchList::tableView_heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The location row is 48 high and the list rows are 44, matching the 47 and 43 offsets of
    // their bottom lines.
    return indexPath.row == 0 ? 48 : 44;
}

TableViewCell *PlaceSearchList::tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const bool location = indexPath.row == 0;
    const QString identifier = location ? kLocationCell : kPoiInfoCell;
    // New cells build their labels and line once. Both new and reused cells then fill their texts
    // through the tags below.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new TableViewCell(identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setShowsSeparator(false);
        // The location row's text starts at 50 to clear its 28-wide icon at 15.
        const int left = location ? 50 : 15;
        const int w = tableView->width();
        if (location)
            makeImage(cell, QStringLiteral("定位icon"), QRect(15, 10, 28, 28)); // the PNG "定位icon.png"
        View::setTag(
            makeLabel(cell, QRect(left, location ? 5 : 3, w - left - 5, 21), StyleRole::Callout, StyleRole::PlaceName),
            kNameTag);
        View::setTag(makeLabel(cell, QRect(left, location ? 28 : 25, w - left - 5, 15),
                               location ? StyleRole::Body : StyleRole::Footnote, StyleRole::PlaceAddress),
                     kAddressTag);
        makeLine(cell, QRect(0, location ? 47 : 43, w, 1), StyleRole::PlaceLine);
    }
    auto *name = static_cast<QLabel *>(View::viewWithTag(cell, kNameTag));
    auto *address = static_cast<QLabel *>(View::viewWithTag(cell, kAddressTag));
    if (location) {
        name->setText(QStringLiteral("当前位置"));
        address->setText(UserInfoCache::shareApi()->address());
    } else {
        // Table row r shows list entry r - 1 because row 0 is the location.
        const PoinfoModel *place = m_poiInfoArray.at(indexPath.row - 1);
        name->setText(place->name());
        address->setText(place->address());
    }
    return cell;
}

void PlaceSearchList::tableView_didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The record lives on the stack, so the emitted pointer is valid only until the emit returns,
    // and receivers must take what they need during the call.
    PoinfoModel place;
    if (indexPath.row == 0) {
        const UserInfoCache *cache = UserInfoCache::shareApi();
        const QGeoCoordinate fix = cache->currentLocation().coordinate();
        place.setName(cache->address());
        place.setAddress(cache->address());
        // Without a valid fix both parts are 0.0. PlaceMap::serachDriverPath does nothing for such
        // a coordinate if it is handed one.
        place.setLatitude(fix.isValid() ? fix.latitude() : 0.0);
        place.setLongitude(fix.isValid() ? fix.longitude() : 0.0);
    } else {
        const PoinfoModel *picked = m_poiInfoArray.at(indexPath.row - 1);
        place.setName(picked->name());
        place.setAddress(picked->address());
        place.setLatitude(picked->latitude());
        place.setLongitude(picked->longitude());
        // Only list picks carry an address type; the location pick keeps the record's default.
        place.setAddrType(picked->addrType());
    }
    emit placePicked(&place, m_isToggleByFrom);
}
