/*
 * Builds the rows of the place-selection view on demand: start and end rows through buildPlaceRow,
 * then the price and departure-time rows, each once and placed `index` row heights from the top,
 * plus separators. Every build ends in layoutParts, which re-fits all built rows, lines and fields
 * to the view's width. Row texts are pushed from the place records watched by observePlace. The
 * price leaves through priceEntered when its field finishes editing. The time leaves through
 * appointDatePicked from the date picker's delegate calls, and that picker must first be made by
 * createDatepickerView.
 */
#include "mobility/map/PlaceRows.h"

#include "core/store/PoinfoModel.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTDatepickerView.h"
#include "mobility/map/CommonSelectMapView.h"
#include "mobility/map/EditingEndWatcher.h"
#include "mobility/map/SelectMapWidgets.h"
#include "mobility/map/TapRowView.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SelectMapWidgets;

namespace {

const QString kFromPlaceholder = QStringLiteral("从哪出发");
const QString kToPlaceholder = QStringLiteral("到哪去");

} // namespace

PlaceRows::PlaceRows(CommonSelectMapView *view) : QObject(view), m_view(view) {}

PlaceRows::~PlaceRows()
{
    // The field outlives this object: its watcher must not call back into it.
    delete m_priceWatcher;
    // A picker that was never shown has no parent yet.
    if (m_ttDatepickerView && !m_ttDatepickerView->parentWidget())
        delete m_ttDatepickerView;
}

// The field and button come back through the out-parameters. The field is read-only, takes no
// focus and ignores the mouse, so a tap anywhere but the edit button reaches the row's tapped
// signal. The field and button get their positions only in layoutParts.
QWidget *PlaceRows::buildPlaceRow(int index, const QString &icon, const QString &text, const QString &editName,
                                  QLineEdit **field, QPushButton **editButton)
{
    auto *row = new TapRowView(m_view);
    // With index 2, the row's top sits two row heights down.
    row->setGeometry(0, AppStyle::kRowHeight * index, m_view->width(), AppStyle::kRowHeight);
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

QWidget *PlaceRows::placeFromCellView(int index)
{
    if (!m_placeFromCellView) {
        m_placeFromCellView = buildPlaceRow(index, QStringLiteral("ic_baidumap_start"), kFromPlaceholder,
                                            QStringLiteral("修改起点名称"), &m_fromTexFied, &m_fromEditButton);
        // The cast holds because buildPlaceRow always creates a TapRowView.
        connect(static_cast<TapRowView *>(m_placeFromCellView), &TapRowView::tapped, m_view,
                &CommonSelectMapView::toggleFromPlaceSerachView);
        connect(m_fromEditButton, &QPushButton::clicked, this, [this] { emit renameRequested(true); });
        // This call places the new row's field and edit button, which buildPlaceRow leaves
        // unpositioned.
        layoutParts();
    }
    return m_placeFromCellView;
}

QWidget *PlaceRows::placeToCellView(int index)
{
    if (!m_placeToCellView) {
        m_placeToCellView = buildPlaceRow(index, QStringLiteral("ic_baidumap_destination"), kToPlaceholder,
                                          QStringLiteral("修改终点名称"), &m_toTextFied, &m_toEditButton);
        connect(static_cast<TapRowView *>(m_placeToCellView), &TapRowView::tapped, m_view,
                &CommonSelectMapView::toggleToPlaceSerachView);
        connect(m_toEditButton, &QPushButton::clicked, this, [this] { emit renameRequested(false); });
        layoutParts();
    }
    return m_placeToCellView;
}

QWidget *PlaceRows::priceCellView(int index)
{
    if (!m_priceCellView) {
        // A plain widget, not a TapRowView: only its field takes input.
        m_priceCellView = new QWidget(m_view);
        m_priceCellView->setGeometry(0, AppStyle::kRowHeight * index, m_view->width(), AppStyle::kRowHeight);
        makeImage(m_priceCellView, QStringLiteral("ic_edit"), QRect(15, 15, 20, 20));
        m_priceTextField = makeField(m_priceCellView);
        m_priceTextField->setPlaceholderText(QStringLiteral("请输入价格（可不填）"));
        connect(m_priceTextField, &QLineEdit::returnPressed, this,
                [this] { m_view->textFieldShouldReturn(m_priceTextField); });
        // The watcher reports the end of editing to the view's textFieldDidEndEditing. The
        // destructor deletes it first.
        m_priceWatcher = new EditingEndWatcher(m_priceTextField,
                                               [this](QLineEdit *field) { m_view->textFieldDidEndEditing(field); });
        m_priceCellView->show();
        layoutParts();
    }
    return m_priceCellView;
}

QWidget *PlaceRows::appointCellView(int index)
{
    if (!m_appointCellView) {
        auto *row = new TapRowView(m_view);
        m_appointCellView = row;
        row->setGeometry(0, AppStyle::kRowHeight * index, m_view->width(), AppStyle::kRowHeight);
        makeImage(row, QStringLiteral("ic_carpooling_time_mark"), QRect(16, 14, 20, 20));
        m_appointDateLabel = makeLabel(row, QRect(56, 0, m_view->width() - 56, AppStyle::kRowHeight),
                                       StyleRole::Callout, StyleRole::PlaceRowText);
        m_appointDateLabel->setText(QStringLiteral("什么时候出发"));
        m_appointDateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(row, &TapRowView::tapped, this, &PlaceRows::didTapAppointDate);
        row->show();
        layoutParts();
    }
    return m_appointCellView;
}

void PlaceRows::addLineView(int index)
{
    // The line sits on the bottom edge of row `index`: for index 0 it is one row height down. It
    // is kept so that layoutParts can resize it.
    QWidget *line =
        makeLine(m_view, QRect(0, AppStyle::kRowHeight * (index + 1), m_view->width(), 1), StyleRole::RowLine);
    line->show();
    m_lineViews.append(line);
}

void PlaceRows::createDatepickerView()
{
    // Made without a parent; the destructor deletes it only if it was never shown.
    m_ttDatepickerView = new TTDatepickerView(QRect(QPoint(), AppStyle::kDatePanelSize));
    m_ttDatepickerView->setDelegate(this);
}

void PlaceRows::layoutParts()
{
    const int w = m_view->width();
    for (QWidget *row : {m_placeFromCellView, m_placeToCellView, m_priceCellView, m_appointCellView})
        if (row)
            row->resize(w, AppStyle::kRowHeight);
    for (QWidget *line : m_lineViews)
        line->resize(w, 1);
    // The field starts at 55 and the edit button takes the last 55. With w = 375 the field is 265
    // wide and the button starts at 320.
    for (auto [field, button] : {std::pair{m_fromTexFied, m_fromEditButton}, std::pair{m_toTextFied, m_toEditButton}})
        if (field) {
            button->setGeometry(w - 55, 0, 55, AppStyle::kRowHeight);
            field->setGeometry(55, 0, std::max(0, w - 55 - 55), AppStyle::kRowHeight);
        }
    // The price row has no edit button, so its field runs to 10 from the right edge.
    if (m_priceTextField)
        m_priceTextField->setGeometry(55, 0, std::max(0, w - 55 - 10), AppStyle::kRowHeight);
    if (m_appointDateLabel)
        m_appointDateLabel->setGeometry(56, 0, std::max(0, w - 56), AppStyle::kRowHeight);
}

// --- place records and row texts ---

void PlaceRows::observePlace(PoinfoModel *place)
{
    // One lambda serves all three signals, so a change to the name, latitude or longitude
    // refreshes the row.
    const auto changed = [this, place] { placeChanged(place); };
    connect(place, &PoinfoModel::latitudeChanged, this, changed);
    connect(place, &PoinfoModel::longitudeChanged, this, changed);
    connect(place, &PoinfoModel::nameChanged, this, changed);
}

void PlaceRows::placeChanged(PoinfoModel *place)
{
    // Only the row whose record changed takes the new name. Either edit button is shown once its
    // row text differs from the placeholder, and it is never hidden again here.
    if (place == m_view->fromPoinfoModel() && m_fromTexFied)
        m_fromTexFied->setText(place->name());
    else if (place == m_view->toPoinfoModel() && m_toTextFied)
        m_toTextFied->setText(place->name());
    if (m_fromTexFied && m_fromTexFied->text() != kFromPlaceholder)
        m_fromEditButton->show();
    if (m_toTextFied && m_toTextFied->text() != kToPlaceholder)
        m_toEditButton->show();
}

// --- price ---

void PlaceRows::endEditing()
{
    if (m_priceWatcher)
        m_priceWatcher->finish();
}

void PlaceRows::textFieldDidEndEditing(QLineEdit *textField)
{
    if (textField == m_priceTextField)
        emit priceEntered(textField->text());
}

// --- departure time ---

void PlaceRows::didTapAppointDate()
{
    // Does nothing until createDatepickerView has run.
    if (m_ttDatepickerView)
        m_view->presentOverParent(m_ttDatepickerView);
}

// The date goes out first, then the label shows the formatted text, then the picker is dismissed.
void PlaceRows::didSelectTime_formatDate(const QDateTime &date, const QString &formatDate)
{
    emit appointDatePicked(date);
    m_appointDateLabel->setText(formatDate);
    m_view->dismissOverParent();
}

void PlaceRows::didCancel()
{
    m_view->dismissOverParent();
}
