/*
 * Base of the ordering screens. viewDidLoad lays the place-selection map view over a fixed-height
 * bar whose buttons the subclass makes, then creates the order creator with a provider that calls
 * the subclass's orderForm at send time. takePlaces copies both places out of the map view into
 * the screen's own models and checks them. fillPlaces writes those copies into a request, so
 * places must be taken before a form is filled. Leaving the screen cancels any confirmation in
 * progress.
 */
#include "mobility/callcar/CallCarPlacesScreen.h"

#include "core/ui/StyleRole.h"
#include "mobility/map/CommonSelectMapView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A missing place is copied as an empty name and address with 0,0 coordinates, which then fails
// checkDataValid because the name is empty.
void copyPlace(const PoinfoModel *source, PoinfoModel &target)
{
    target.setName(source ? source->name() : QString());
    target.setAddress(source ? source->address() : QString());
    target.setLatitude(source ? source->latitude() : 0.0);
    target.setLongitude(source ? source->longitude() : 0.0);
}

// Coordinates go into the form as text with six decimals, so 39.9 becomes 39.900000.
QString coordinateText(double value)
{
    return QString::asprintf("%f", value);
}

} // namespace

CallCarPlacesScreen::CallCarPlacesScreen(int mapType, CallCarOrderCreator::Options options, QObject *parent)
    : CommonViewController(parent), m_mapType(mapType), m_options(std::move(options))
{}

// The map view's delegate is released only while the view still exists; the QPointer is null if
// the widgets went first.
CallCarPlacesScreen::~CallCarPlacesScreen()
{
    if (m_selectMapView)
        m_selectMapView->releaseDelegate();
}

void CallCarPlacesScreen::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    QWidget *root = view();

    // The map starts at the root's height less the bar, clamped at 0 when the root is shorter than
    // the bar. The layout sizes it afterwards.
    m_selectMapView =
        new CommonSelectMapView(QRect(0, 0, root->width(), std::max(0, root->height() - kBarHeight)), root);
    m_selectMapView->setParentController(this);
    m_selectMapView->setMapType(m_mapType);

    auto *bar = new QWidget(root);
    bar->setFixedHeight(kBarHeight);
    bar->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(bar, StyleRole::BottomBar);
    auto *barLayout = new QHBoxLayout(bar);
    // The vertical margins centre the buttons in the bar: (54 - 40) / 2 = 7 above and below.
    barLayout->setContentsMargins(10, (kBarHeight - kButtonHeight) / 2, 10, (kBarHeight - kButtonHeight) / 2);
    barLayout->setSpacing(15);
    // Every button gets stretch 1, so the buttons share the bar's width equally.
    for (QPushButton *button : makeBarButtons(bar))
        barLayout->addWidget(button, 1);

    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_selectMapView, 1);
    layout->addWidget(bar);

    // The creator is made last, once the view exists, because it parents its popup to that view.
    // It is a child of this screen, so the provider's captured this does not outlive it.
    m_creator = new CallCarOrderCreator(this, m_options);
    m_creator->setFormProvider([this] { return orderForm(); });
}

void CallCarPlacesScreen::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    cancelButtonPressed();
}

bool CallCarPlacesScreen::checkDataValid() const
{
    return !m_fromPoinfo.name().isEmpty() && !m_toPoinfo.name().isEmpty();
}

bool CallCarPlacesScreen::takePlaces()
{
    // Editing is ended first, so text still being typed reaches the place models before they are
    // copied.
    m_selectMapView->endEditing();
    copyPlace(m_selectMapView->fromPoinfoModel(), m_fromPoinfo);
    copyPlace(m_selectMapView->toPoinfoModel(), m_toPoinfo);
    if (!checkDataValid()) {
        showErrorWithMessage(kPlacesIncomplete);
        return false;
    }
    return true;
}

void CallCarPlacesScreen::fillPlaces(CallCarCreateRequestModel &request) const
{
    request.distance = m_selectMapView->distance();
    request.prices = m_selectMapView->prices();
    // The edited names repeat the chosen names, while persons, driver and carpool ids are sent as
    // empty strings.
    request.persions = QStringLiteral("");
    request.from = m_fromPoinfo.name();
    request.fromEdited = m_fromPoinfo.name();
    request.fromLatitude = coordinateText(m_fromPoinfo.latitude());
    request.fromLongitude = coordinateText(m_fromPoinfo.longitude());
    request.to = m_toPoinfo.name();
    request.toEdited = m_toPoinfo.name();
    request.toLatitude = coordinateText(m_toPoinfo.latitude());
    request.toLongitude = coordinateText(m_toPoinfo.longitude());
    request.driverId = QStringLiteral("");
    request.carpoolId = QStringLiteral("");
}

QPushButton *CallCarPlacesScreen::makeRedButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFixedHeight(kButtonHeight);
    StyleRole::set(button, StyleRole::PrimaryButton, StyleRole::Headline);
    return button;
}
