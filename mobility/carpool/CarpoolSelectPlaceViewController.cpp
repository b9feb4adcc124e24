/*
 * Hosts the map view for choosing a new carpool's start and end, and passes the chosen route back
 * through a callback. The map view is built in viewDidLoad, so selectMapView() is null before
 * then. On "完成" the names, the coordinates as text and the distance are copied into the form,
 * handed to the callback, and the screen is popped. Edge-swipe drawer gestures are off only while
 * the screen is showing.
 */
#include "mobility/carpool/CarpoolSelectPlaceViewController.h"

#include "mobility/map/CommonSelectMapView.h"
#include "platform/ui/NavigationController.h"

#include <QVBoxLayout>

CarpoolSelectPlaceViewController::CarpoolSelectPlaceViewController(QObject *parent) : CommonViewController(parent) {}

CarpoolSelectPlaceViewController::~CarpoolSelectPlaceViewController()
{
    // The pointer is null if the view went with its widgets first. Otherwise the map services stop
    // calling back into it.
    if (m_selectMapView)
        m_selectMapView->releaseDelegate();
}

void CarpoolSelectPlaceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The view fills the screen's area and is also laid out to track later resizes.
    m_selectMapView = new CommonSelectMapView(view()->rect(), view());
    m_selectMapView->setParentController(this);
    m_selectMapView->setMapType(CommonSelectMapView::MapTypeCarpoolRoute);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_selectMapView);
    setTitle(QStringLiteral("选择起始点"));
    setRightBarButtonItemWithTitle_target_action(QStringLiteral("完成"), this,
                                                 &CarpoolSelectPlaceViewController::selectFinishButtonPressed);
    // Each load starts from an empty form, so no route from an earlier use stays behind.
    m_request = {};
}

void CarpoolSelectPlaceViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    // The drawer gesture is off while the map is shown so that panning the map is not taken as
    // opening the drawer.
    disableDrawerGesture();
}

void CarpoolSelectPlaceViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    enableDrawerGesture();
}

void CarpoolSelectPlaceViewController::selectFinishButtonPressed()
{
    // Ending edits first lets any typed place text settle into the place records before they are
    // read.
    m_selectMapView->endEditing();
    const PoinfoModel *from = m_selectMapView->fromPoinfoModel();
    const PoinfoModel *to = m_selectMapView->toPoinfoModel();
    // Both ends need a name, or nothing is handed back and the screen stays open.
    if (!from || !to || from->name().isEmpty() || to->name().isEmpty()) {
        showErrorWithMessage(QStringLiteral("请选择起始点"));
        return;
    }
    m_request.from = from->name();
    // The edited names start out equal to the chosen names.
    m_request.fromEdit = from->name();
    m_request.to = to->name();
    m_request.toEdit = to->name();
    // "%f" writes six decimal places, for example 39.904200.
    m_request.fromLatitude = QString::asprintf("%f", from->latitude());
    m_request.fromLongitude = QString::asprintf("%f", from->longitude());
    m_request.toLatitude = QString::asprintf("%f", to->latitude());
    m_request.toLongitude = QString::asprintf("%f", to->longitude());
    m_request.distance = m_selectMapView->distance();
    // With no callback set, the form is filled but the screen does not close.
    if (!m_block)
        return;
    m_block(m_request);
    // The screen pops only after the callback has run with the form.
    navigationController()->popViewController(true);
}
