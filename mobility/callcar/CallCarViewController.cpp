/*
 * Shows a map that follows the user's location, with two buttons along the bottom that push the
 * order-now and order-for-later screens. viewDidLoad builds the map and the buttons, and connects
 * the shared location source's updates to locationUpdate, which hands the cached fix to the map.
 * An event filter on the root view redoes all geometry on each resize. The map's delegate is this
 * controller only between viewWillAppear and viewWillDisappear, and while it is, the controller
 * supplies the annotation pin.
 */
#include "mobility/callcar/CallCarViewController.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "mobility/callcar/CallCarAppointViewController.h"
#include "mobility/callcar/CallCarNowViewController.h"
#include "mobility/map/BaiduMapUtil.h"
#include "platform/map/MapView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// The picture drawn aspect-filling and clipped into a square.
QPixmap squareMarker(const QPixmap &picture, int side)
{
    // The transparent fill keeps the corners outside the drawn picture clear. A null picture
    // returns this empty square as it is.
    QPixmap marker(side, side);
    marker.fill(Qt::transparent);
    if (picture.isNull())
        return marker;
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Expanding keeps the aspect ratio and makes the short side equal to side, and the source
    // offset crops the overflow evenly. For a 200×100 picture and side 56, the scaled copy is
    // 112×56 and the drawn part starts at x 28, y 0.
    const QPixmap filled = picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap(0, 0, filled, (filled.width() - side) / 2, (filled.height() - side) / 2, side, side);
    return marker;
}

QPushButton *orderButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    StyleRole::set(button, StyleRole::PrimaryButton, StyleRole::Headline);
    return button;
}

} // namespace

CallCarViewController::CallCarViewController(QObject *parent) : CommonViewController(parent) {}

void CallCarViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // This is connected before the map exists, so locationUpdate returns while m_mapView is null.
    connect(BaiduMapUtil::shareInstance(), &BaiduMapUtil::locationUpdated, this,
            &CallCarViewController::locationUpdate);
    setTitle(QStringLiteral("叫车"));
    QWidget *root = view();

    m_mapView = new MapView(root);
    // This is the initial size only; eventFilter keeps the map matching the root on every resize.
    m_mapView->setGeometry(root->rect());
    m_mapView->setZoomLevel(kZoomLevel);
    m_mapView->setUserTrackingMode(UserTrackingMode::Follow);
    m_mapView->setShowsUserLocation(true);
    LocationViewDisplayParam param;
    param.isRotateAngleValid = true;
    param.isAccuracyCircleShow = false;
    param.locationViewImgName = QStringLiteral("icon_center_point");
    m_mapView->updateLocationViewWithParam(param);

    m_callNowButton = orderButton(QStringLiteral("立即叫车"), root);
    connect(m_callNowButton, &QPushButton::clicked, this, &CallCarViewController::callCarNowBtnPressed);
    m_appointButton = orderButton(QStringLiteral("预约用车"), root);
    connect(m_appointButton, &QPushButton::clicked, this, &CallCarViewController::callCarAppointButtonPressed);

    setLeftMenuItemBar();
    // Shows the cached fix at once instead of waiting for the first locationUpdated signal.
    locationUpdate();
    disableDrawerGesture();
    // Installed last, once the map and both buttons exist, since eventFilter dereferences all
    // three.
    root->installEventFilter(this);
}

bool CallCarViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize) {
        const QRect r = view()->rect();
        m_mapView->setGeometry(r);
        // Two equal buttons with 10 of margin at each side and between them, so 30 is taken from
        // the width and the rest is halved. For width 390, w is 180: the buttons span 10–190 and
        // 200–380, both 60 above the bottom.
        const int w = (r.width() - 30) / 2;
        m_callNowButton->setGeometry(10, r.height() - 60, w, AppStyle::kTouchTarget);
        m_appointButton->setGeometry(20 + w, r.height() - 60, w, AppStyle::kTouchTarget);
    }
    return CommonViewController::eventFilter(watched, event);
}

void CallCarViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The QPointer turns null if the map was destroyed, and these guards then skip it.
    if (m_mapView)
        m_mapView->setDelegate(this);
}

void CallCarViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

void CallCarViewController::locationUpdate()
{
    const QGeoPositionInfo fix = UserInfoCache::shareApi()->currentLocation();
    // Nothing is sent for an invalid fix, so the map keeps its last position.
    if (!m_mapView || !fix.isValid())
        return;
    m_mapView->updateLocationData(UserLocation{fix, false});
}

void CallCarViewController::callCarNowBtnPressed()
{
    navigationController()->pushViewController(new CallCarNowViewController, true);
}

void CallCarViewController::callCarAppointButtonPressed()
{
    navigationController()->pushViewController(new CallCarAppointViewController, true);
}

AnnotationView *CallCarViewController::mapView_viewForAnnotation(MapView *mapView,
                                                                 const std::shared_ptr<PointAnnotation> &annotation)
{
    // Reuses a pin queued under the shared identifier and makes a new one only when none is free;
    // every pin gets the same square marker.
    AnnotationView *pin = mapView->dequeueReusableAnnotationViewWithIdentifier(kAnnotationViewID);
    if (!pin)
        pin = new AnnotationView(kAnnotationViewID);
    pin->setAnnotation(annotation);
    pin->setImage(squareMarker(Images::named(QStringLiteral("定位icon")), kMarkerSize));
    // Offsets the image vertically by half its side, 28 for the 56 marker.
    pin->setCenterOffset(QPointF(0, -kMarkerSize / 2.0));
    pin->setCanShowCallout(true);
    return pin;
}
