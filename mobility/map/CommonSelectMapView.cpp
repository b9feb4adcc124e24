#include "mobility/map/CommonSelectMapView.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/ui/UIView_TTFramePopupView.h"
#include "mobility/map/EditingEndWatcher.h"
#include "mobility/map/TapRowView.h"
#include "platform/ui/Images.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

namespace {

const QString kFromPlaceholder = QStringLiteral("从哪出发");
const QString kToPlaceholder = QStringLiteral("到哪去");
const QString kBoardingText = QStringLiteral("从哪上车");
const QString kLocationCell = QStringLiteral("LOCATIONCELL");
const QString kPoiInfoCell = QStringLiteral("POIINFOCELL");
constexpr int kNameTag = 301;
constexpr int kAddressTag = 302;
constexpr int kSearchPopupHeight = 350;
constexpr int kSearchPopupBottomGap = 60; // the popup's top sits 410 above the view's bottom

QLabel *makeLabel(QWidget *parent, const QRect &frame, StyleRole::TextSize size, StyleRole::Role role)
{
    auto *label = new QLabel(parent);
    label->setGeometry(frame);
    StyleRole::set(label, role, size);
    return label;
}

QLabel *makeImage(QWidget *parent, const QString &name, const QRect &frame)
{
    auto *image = new QLabel(parent);
    image->setGeometry(frame);
    image->setPixmap(Images::named(name));
    image->setScaledContents(true);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

// A filled strip (separators, the search bar).
QWidget *makeLine(QWidget *parent, const QRect &frame, StyleRole::Role role)
{
    auto *line = new QLabel(parent);
    line->setGeometry(frame);
    StyleRole::set(line, role);
    return line;
}

QLineEdit *makeField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setFrame(false);
    StyleRole::set(field, StyleRole::MapField, StyleRole::Callout);
    return field;
}

QPushButton *makeButton(QWidget *parent, const QString &title, StyleRole::Role role)
{
    auto *button = new QPushButton(title, parent);
    StyleRole::set(button, role, StyleRole::Headline);
    return button;
}

} // namespace

CommonSelectMapView::CommonSelectMapView(QWidget *parent) : QWidget(parent) {}

CommonSelectMapView::CommonSelectMapView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    m_prices = QStringLiteral("");
}

CommonSelectMapView::~CommonSelectMapView()
{
    delete m_bmkMapView;
    m_bmkMapView = nullptr;
    for (PoinfoModel *place : {m_fromPoinfoModel, m_toPoinfoModel})
        if (place)
            disconnect(place, nullptr, this, nullptr);
    // Popups that were never shown have no parent yet.
    for (QWidget *popup : {m_serachPopupView.data(), m_editPopupView.data(), static_cast<QWidget *>(m_ttDatepickerView.data())})
        if (popup && !popup->parentWidget())
            delete popup;
    qDeleteAll(m_poiInfoArray);
}

void CommonSelectMapView::setMapType(int type)
{
    m_type = type;
    initialize();
}

void CommonSelectMapView::initialize()
{
    m_isBaiduMapCanClick = true;

    m_routeSearch = new RouteSearch(this);
    m_routeSearch->setDelegate(this);
    m_poiSearch = new PoiSearch(this);
    m_poiSearch->setDelegate(this);
    m_geocodesearch = new GeoCodeSearch(this);
    m_geocodesearch->setDelegate(this);

    m_fromPoinfoModel = new PoinfoModel(this);
    m_toPoinfoModel = new PoinfoModel(this);

    editPopupView();
    buildSerachPopupView();

    observePlace(m_fromPoinfoModel);
    observePlace(m_toPoinfoModel);

    if (m_type < MapTypeCarpoolRoute || m_type > MapTypeBoarding)
        return;
    int row = 0;
    const auto addRow = [&](QWidget *(CommonSelectMapView::*builder)(int)) {
        (this->*builder)(row);
        addLineView(row);
        ++row;
    };
    switch (m_type) {
    case MapTypeCarpoolRoute:
        addRow(&CommonSelectMapView::placeFromCellView);
        addRow(&CommonSelectMapView::placeToCellView);
        break;
    case MapTypeCallNow:
    case MapTypeAppoint:
        addRow(&CommonSelectMapView::placeFromCellView);
        addRow(&CommonSelectMapView::placeToCellView);
        addRow(&CommonSelectMapView::priceCellView);
        if (m_type == MapTypeAppoint) {
            addRow(&CommonSelectMapView::appointCellView);
            m_ttDatepickerView = new TTDatepickerView(QRect(0, 0, 300, 249));
            m_ttDatepickerView->setDelegate(this);
        }
        break;
    case MapTypeBoarding:
        addRow(&CommonSelectMapView::placeFromCellView);
        m_fromTexFied->setText(kBoardingText);
        break;
    default:
        break;
    }
    MapView *map = bmkMapView(row);
    map->setZoomLevel(18);
    map->setDelegate(this);
    cancelMapAccuracyCircleShow();
}

// --- rows ---

QWidget *CommonSelectMapView::buildPlaceRow(int index, const QString &icon, const QString &text,
                                            const QString &editName, QLineEdit **field,
                                            QPushButton **editButton)
{
    auto *row = new TapRowView(this);
    row->setGeometry(0, kRowHeight * index, width(), kRowHeight);
    makeImage(row, icon, QRect(15, 8, 20, 34));
    *field = makeField(row);
    (*field)->setText(text);
    (*field)->setReadOnly(true);
    (*field)->setFocusPolicy(Qt::NoFocus);
    (*field)->setAttribute(Qt::WA_TransparentForMouseEvents);
    *editButton = new QPushButton(row);
    (*editButton)->setAccessibleName(editName);
    (*editButton)->setIcon(Images::icon(QStringLiteral("ic_edit")));
    (*editButton)->setIconSize(QSize(20, 20));
    (*editButton)->setFlat(true);
    StyleRole::set(*editButton, StyleRole::BareButton);
    (*editButton)->hide();
    row->show();
    return row;
}

QWidget *CommonSelectMapView::placeFromCellView(int index)
{
    if (!m_placeFromCellView) {
        m_placeFromCellView = buildPlaceRow(index, QStringLiteral("ic_baidumap_start"), kFromPlaceholder,
                                            QStringLiteral("修改起点名称"), &m_fromTexFied,
                                            &m_fromEditButton);
        connect(static_cast<TapRowView *>(m_placeFromCellView), &TapRowView::tapped, this,
                &CommonSelectMapView::toggleFromPlaceSerachView);
        connect(m_fromEditButton, &QPushButton::clicked, this, [this] { openEditPopup(true); });
        layoutParts();
    }
    return m_placeFromCellView;
}

QWidget *CommonSelectMapView::placeToCellView(int index)
{
    if (!m_placeToCellView) {
        m_placeToCellView = buildPlaceRow(index, QStringLiteral("ic_baidumap_destination"), kToPlaceholder,
                                          QStringLiteral("修改终点名称"),
                                          &m_toTextFied, &m_toEditButton);
        connect(static_cast<TapRowView *>(m_placeToCellView), &TapRowView::tapped, this,
                &CommonSelectMapView::toggleToPlaceSerachView);
        connect(m_toEditButton, &QPushButton::clicked, this, [this] { openEditPopup(false); });
        layoutParts();
    }
    return m_placeToCellView;
}

QWidget *CommonSelectMapView::priceCellView(int index)
{
    if (!m_priceCellView) {
        m_priceCellView = new QWidget(this);
        m_priceCellView->setGeometry(0, kRowHeight * index, width(), kRowHeight);
        makeImage(m_priceCellView, QStringLiteral("ic_edit"), QRect(15, 15, 20, 20));
        m_priceTextField = makeField(m_priceCellView);
        m_priceTextField->setPlaceholderText(QStringLiteral("请输入价格（可不填）"));
        connect(m_priceTextField, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(m_priceTextField); });
        m_editingWatchers.append(new EditingEndWatcher(
            m_priceTextField, [this](QLineEdit *field) { textFieldDidEndEditing(field); }));
        m_priceCellView->show();
        layoutParts();
    }
    return m_priceCellView;
}

QWidget *CommonSelectMapView::appointCellView(int index)
{
    if (!m_appointCellView) {
        auto *row = new TapRowView(this);
        m_appointCellView = row;
        row->setGeometry(0, kRowHeight * index, width(), kRowHeight);
        makeImage(row, QStringLiteral("ic_carpooling_time_mark"), QRect(16, 14, 20, 20));
        m_appointDateLabel =
            makeLabel(row, QRect(56, 0, width() - 56, kRowHeight), StyleRole::Callout, StyleRole::PlaceRowText);
        m_appointDateLabel->setText(QStringLiteral("什么时候出发"));
        m_appointDateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(row, &TapRowView::tapped, this, &CommonSelectMapView::didTapAppointDate);
        row->show();
        layoutParts();
    }
    return m_appointCellView;
}

void CommonSelectMapView::addLineView(int index)
{
    QWidget *line = makeLine(this, QRect(0, kRowHeight * (index + 1), width(), 1), StyleRole::RowLine);
    line->show();
    m_lineViews.append(line);
}

void CommonSelectMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void CommonSelectMapView::layoutParts()
{
    const int w = width();
    for (QWidget *row : {m_placeFromCellView, m_placeToCellView, m_priceCellView, m_appointCellView})
        if (row)
            row->resize(w, kRowHeight);
    for (QWidget *line : m_lineViews)
        line->resize(w, 1);
    for (auto [field, button] : {std::pair{m_fromTexFied, m_fromEditButton}, std::pair{m_toTextFied, m_toEditButton}})
        if (field) {
            button->setGeometry(w - 55, 0, 55, kRowHeight);
            field->setGeometry(55, 0, std::max(0, w - 55 - 55), kRowHeight);
        }
    if (m_priceTextField)
        m_priceTextField->setGeometry(55, 0, std::max(0, w - 55 - 10), kRowHeight);
    if (m_appointDateLabel)
        m_appointDateLabel->setGeometry(56, 0, std::max(0, w - 56), kRowHeight);
    if (m_bmkMapView)
        m_bmkMapView->setGeometry(0, kRowHeight * m_mapRow, w, std::max(0, height() - kRowHeight * m_mapRow));
}

// --- place records and row texts ---

void CommonSelectMapView::observePlace(PoinfoModel *place)
{
    const auto changed = [this, place] { placeChanged(place); };
    connect(place, &PoinfoModel::latitudeChanged, this, changed);
    connect(place, &PoinfoModel::longitudeChanged, this, changed);
    connect(place, &PoinfoModel::nameChanged, this, changed);
}

void CommonSelectMapView::placeChanged(PoinfoModel *place)
{
    if (place == m_fromPoinfoModel && m_fromTexFied)
        m_fromTexFied->setText(place->name());
    else if (place == m_toPoinfoModel && m_toTextFied)
        m_toTextFied->setText(place->name());
    if (m_fromTexFied && m_fromTexFied->text() != kFromPlaceholder)
        m_fromEditButton->show();
    if (m_toTextFied && m_toTextFied->text() != kToPlaceholder)
        m_toEditButton->show();
}

void CommonSelectMapView::setPoinfModel_type(const PoinfoModel &place, int type)
{
    PoinfoModel *target = type != 0 ? m_fromPoinfoModel : m_toPoinfoModel;
    if (!target)
        return;
    target->setName(place.name());
    target->setLongitude(place.longitude());
    target->setLatitude(place.latitude());
    target->setAddress(place.address());
}

// --- search popup ---

QWidget *CommonSelectMapView::buildSerachPopupView()
{
    if (m_serachPopupView)
        return m_serachPopupView;
    const int w = width();
    auto *popup = new QWidget;
    m_serachPopupView = popup;
    popup->setAutoFillBackground(true);
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    popup->setPalette(palette);
    popup->setGeometry(0, height() - kSearchPopupHeight - kSearchPopupBottomGap, w, kSearchPopupHeight);

    m_searchBarView = makeLine(popup, QRect(0, 0, w, 44), StyleRole::SearchBar);
    makeImage(m_searchBarView, QStringLiteral("ic_searchBg"), QRect(7, 7, std::max(0, w - 14), 30));
    makeImage(popup, QStringLiteral("carpooling_addr_from"), QRect(20, 14, 16, 16));
    m_serachTextField = makeField(popup);
    m_serachTextField->setGeometry(41, 7, std::max(0, w - 7 - 41), 30);
    m_serachTextField->setPlaceholderText(QStringLiteral("请输入出发地"));
    connect(m_serachTextField, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(m_serachTextField); });
    connect(m_serachTextField, &QLineEdit::textEdited, this,
            [](const QString &text) { qDebug().noquote() << "search text:" << text; });
    m_editingWatchers.append(
        new EditingEndWatcher(m_serachTextField, [this](QLineEdit *field) { textFieldDidEndEditing(field); }));

    m_serachTableView = new TableView(popup);
    m_serachTableView->setGeometry(0, 44, w, kSearchPopupHeight - 44);
    m_serachTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_serachTableView->setTableFooterView(new QWidget);
    m_serachTableView->setDataSource(this);
    m_serachTableView->setDelegate(this);

    // The default places, copied: the popup's list is its own.
    for (PoinfoModel *place : UserInfoCache::shareApi()->defaultPois()) {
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

void CommonSelectMapView::toggleFromPlaceSerachView()
{
    m_isToggleByFrom = true;
    m_serachPopupView->setGeometry(0, height() - kSearchPopupHeight - kSearchPopupBottomGap, width(),
                                   kSearchPopupHeight);
    UIView_TTFramePopupView::ttPresentFramePopupView_animationType_dismissed(
        this, m_serachPopupView, UIView_TTFramePopupView::SlideBottomTop, [] {});
}

void CommonSelectMapView::toggleToPlaceSerachView()
{
    m_isToggleByFrom = false;
    m_serachPopupView->setGeometry(0, height() - kSearchPopupHeight - kSearchPopupBottomGap, width(),
                                   kSearchPopupHeight);
    UIView_TTFramePopupView::ttPresentFramePopupView_animationType_dismissed(
        this, m_serachPopupView, UIView_TTFramePopupView::SlideBottomTop, [] {});
}

bool CommonSelectMapView::textFieldShouldReturn(QLineEdit *textField)
{
    textField->clearFocus();
    endEditing();
    return true;
}

void CommonSelectMapView::endEditing()
{
    for (EditingEndWatcher *watcher : m_editingWatchers)
        watcher->finish();
}

void CommonSelectMapView::textFieldDidEndEditing(QLineEdit *textField)
{
    if (textField == m_priceTextField) {
        m_prices = textField->text();
        return;
    }
    if (textField == m_serachTextField) {
        m_poiRequest = m_poiSearch->poiSearchInCity({kSearchCity, textField->text(), 0, kSearchPageCapacity});
        qDebug(m_poiRequest ? "检索发送成功" : "检索发送失败");
    }
}

void CommonSelectMapView::onGetPoiResult(PoiSearch *, const PoiResult &result, SearchErrorCode error)
{
    // Only the answer to the latest keyword counts.
    if (result.requestId != m_poiRequest)
        return;
    if (error == SearchErrorCode::AmbiguousRouteAddress) {
        qDebug("起始点有歧义");
        return;
    }
    if (error != SearchErrorCode::NoError)
        return;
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

int CommonSelectMapView::tableView_numberOfRowsInSection(TableView *, int)
{
    return int(m_poiInfoArray.size()) + 1;
}

int CommonSelectMapView::tableView_heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.row == 0 ? 48 : 44;
}

TableViewCell *CommonSelectMapView::tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const bool location = indexPath.row == 0;
    const QString identifier = location ? kLocationCell : kPoiInfoCell;
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new TableViewCell(identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setShowsSeparator(false);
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
        const PoinfoModel *place = m_poiInfoArray.at(indexPath.row - 1);
        name->setText(place->name());
        address->setText(place->address());
    }
    return cell;
}

void CommonSelectMapView::tableView_didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    PoinfoModel place;
    if (indexPath.row == 0) {
        const UserInfoCache *cache = UserInfoCache::shareApi();
        const QGeoCoordinate fix = cache->currentLocation().coordinate();
        place.setName(cache->address());
        place.setAddress(cache->address());
        place.setLatitude(fix.isValid() ? fix.latitude() : 0.0);
        place.setLongitude(fix.isValid() ? fix.longitude() : 0.0);
    } else {
        const PoinfoModel *picked = m_poiInfoArray.at(indexPath.row - 1);
        place.setName(picked->name());
        place.setAddress(picked->address());
        place.setLatitude(picked->latitude());
        place.setLongitude(picked->longitude());
        place.setAddrType(picked->addrType());
    }
    pickPlace(place);
}

void CommonSelectMapView::pickPlace(const PoinfoModel &place)
{
    const QGeoCoordinate coordinate(place.latitude(), place.longitude());
    auto marker = std::make_shared<PointAnnotation>();
    marker->coordinate = coordinate;
    if (m_isToggleByFrom)
        m_fromCoordinate = coordinate;
    else
        m_toCoordinate = coordinate;
    replaceMarker(m_isToggleByFrom, marker);
    if (m_bmkMapView)
        m_bmkMapView->setCenterCoordinate(coordinate);
    setPoinfModel_type(place, m_isToggleByFrom ? 1 : 0);
    UIView_TTFramePopupView::ttDismissPopupViewControllerWithanimationType(this, UIView_TTFramePopupView::SlideBottomTop);
    serachDriverPath();
}

void CommonSelectMapView::replaceMarker(bool start, std::shared_ptr<PointAnnotation> marker)
{
    std::shared_ptr<PointAnnotation> &slot = start ? m_fromPointAnnotation : m_toPointAnnotation;
    if (slot && m_bmkMapView)
        m_bmkMapView->removeAnnotation(slot);
    slot = std::move(marker);
    if (m_bmkMapView)
        m_bmkMapView->addAnnotation(slot);
}

// --- rename popup ---

QWidget *CommonSelectMapView::editPopupView()
{
    if (m_editPopupView)
        return m_editPopupView;
    const int w = std::max(0, width() - 20);
    auto *popup = new QWidget;
    m_editPopupView = popup;
    popup->setAutoFillBackground(true);
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    popup->setPalette(palette);
    popup->setGeometry(0, 100, w, 159);

    QLabel *title = makeLabel(popup, QRect(0, 0, w, 44), StyleRole::Title, StyleRole::BannerTitle);
    title->setText(QStringLiteral("换个地点名称吧"));
    title->setAlignment(Qt::AlignCenter);

    auto *frame = new QWidget(popup);
    frame->setGeometry(8, 55, w - 16, 40);
    StyleRole::set(frame, StyleRole::NameFrame);
    makeImage(frame, QStringLiteral("ic_edit"), QRect(8, 10, 20, 20));
    m_placeNameTextField = makeField(frame);
    m_placeNameTextField->setGeometry(33, 5, std::max(0, w - 16 - 33 - 5), 30);

    const int buttonWidth = (w - 8 - 10 - 8) / 2;
    m_settingButton = makeButton(popup, QStringLiteral("设置"), StyleRole::PopupButton);
    m_settingButton->setGeometry(8, 106, buttonWidth, 44);
    m_cancelButton = makeButton(popup, QStringLiteral("取消"), StyleRole::PopupGreyButton);
    m_cancelButton->setGeometry(8 + buttonWidth + 10, 106, buttonWidth, 44);
    connect(m_settingButton, &QPushButton::clicked, this, &CommonSelectMapView::settingButtonPressed);
    connect(m_cancelButton, &QPushButton::clicked, this, &CommonSelectMapView::cancelButtonPressed);
    FormKeys::attach({m_placeNameTextField}, m_settingButton);
    return popup;
}

void CommonSelectMapView::openEditPopup(bool fromStart)
{
    if (!m_parentController)
        return;
    UIViewController_TTPopupView::presentPopupView_animationType(m_parentController, editPopupView(),
                                                                 UIViewController_TTPopupView::Fade);
    m_placeNameTextField->setText(fromStart ? m_fromTexFied->text() : m_toTextFied->text());
    m_isEditByFromButton = fromStart;
}

void CommonSelectMapView::settingButtonPressed()
{
    (m_isEditByFromButton ? m_fromPoinfoModel : m_toPoinfoModel)->setName(m_placeNameTextField->text());
    if (m_parentController)
        UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(m_parentController,
                                                                                  UIViewController_TTPopupView::Fade);
}

void CommonSelectMapView::cancelButtonPressed()
{
    if (m_parentController)
        UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(m_parentController,
                                                                                  UIViewController_TTPopupView::Fade);
}

// --- departure time ---

void CommonSelectMapView::didTapAppointDate()
{
    if (!m_parentController || !m_ttDatepickerView)
        return;
    UIViewController_TTPopupView::presentPopupView_animationType(m_parentController, m_ttDatepickerView,
                                                                 UIViewController_TTPopupView::Fade);
}

void CommonSelectMapView::didSelectTime_formatDate(const QDateTime &date, const QString &formatDate)
{
    m_appointDate = date;
    m_appointDateLabel->setText(formatDate);
    if (m_parentController)
        UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(m_parentController,
                                                                                  UIViewController_TTPopupView::Fade);
}

void CommonSelectMapView::didCancel()
{
    if (m_parentController)
        UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(m_parentController,
                                                                                  UIViewController_TTPopupView::Fade);
}

void CommonSelectMapView::releaseDelegate()
{
    if (m_routeSearch)
        m_routeSearch->setDelegate(nullptr);
    if (m_poiSearch)
        m_poiSearch->setDelegate(nullptr);
    if (m_geocodesearch)
        m_geocodesearch->setDelegate(nullptr);
    if (m_bmkMapView)
        m_bmkMapView->setDelegate(nullptr);
}
