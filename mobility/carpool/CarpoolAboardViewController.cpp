/*
 * Lets the user drag a map under a fixed centre pin and joins a carpool at the point under that
 * pin. Each region change blanks the address and disables the join button. When the move ends, the
 * map's centre is reverse-geocoded through the shared location utility: an answer fills in the
 * address and enables the button, while a geocode error leaves the button disabled.
 * takeButtonPress sends the carpool id, the shown address and the centre, blocks a second press
 * until a reply comes, and on a server reply runs the stored callback and pops the screen.
 */
#include "mobility/carpool/CarpoolAboardViewController.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "mobility/map/BaiduMapUtil.h"
#include "platform/map/MapView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CarpoolAboardViewController::CarpoolAboardViewController(QObject *parent) : CommonViewController(parent) {}

CarpoolAboardViewController::~CarpoolAboardViewController()
{
    // Detaches the map's delegate so the map stops calling back into this controller once it is
    // gone.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

void CarpoolAboardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("选择上车点"));
    m_carpoolDto = new CarpoolDto(this);

    m_mapView = new MapView(view());
    m_mapView->setShowsUserLocation(true);
    const QGeoPositionInfo fix = UserInfoCache::shareApi()->currentLocation();
    // Without a cached fix, the map starts at latitude 0, longitude 0.
    const QGeoCoordinate centre = fix.isValid() ? fix.coordinate() : QGeoCoordinate(0, 0);
    m_mapView->setCenterCoordinate(centre);
    m_mapView->setZoomLevel(kZoomLevel);

    // The boarding point is where the pin's tip is: the map's centre.
    m_centerMark = new QLabel(m_mapView);
    m_centerMark->setPixmap(Images::named(QStringLiteral("icon_center_point")));
    m_centerMark->adjustSize();
    // Lets drags on the pin reach the map.
    m_centerMark->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *panel = new QWidget(view());
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(AppStyle::kButtonBarMargins);
    m_addrLbl = new QLabel(panel);
    m_addrLbl->setWordWrap(true);
    m_addrLbl->setMinimumHeight(AppStyle::kTouchTarget);
    StyleRole::set(m_addrLbl, StyleRole::Text, StyleRole::Body);
    m_takeCarBtn = new QPushButton(QStringLiteral("在这里上车"), panel);
    m_takeCarBtn->setFixedHeight(AppStyle::kTouchTarget);
    StyleRole::set(m_takeCarBtn, StyleRole::PrimaryButton, StyleRole::Headline);
    connect(m_takeCarBtn, &QPushButton::clicked, this, &CarpoolAboardViewController::takeButtonPress);
    column->addWidget(m_addrLbl);
    column->addWidget(m_takeCarBtn);

    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_mapView, 1);
    layout->addWidget(panel);
    m_mapView->installEventFilter(this);
    // The button stays disabled until the first address arrives.
    setAddressText(kLocating, false);

    BaiduMapUtil *location = BaiduMapUtil::shareInstance();
    connect(location, &BaiduMapUtil::addressUpdated, this, &CarpoolAboardViewController::locationAddressUpdate);
    connect(location, &BaiduMapUtil::addressUpdateError, this, &CarpoolAboardViewController::locateError);
    // The first lookup, for the starting centre, made before any region change.
    location->startGeoCodeSearchWithCoordinate(m_mapView->centerCoordinate());
}

bool CarpoolAboardViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mapView && event->type() == QEvent::Resize)
        m_centerMark->move((m_mapView->width() - m_centerMark->width()) / 2,
                           m_mapView->height() / 2 - m_centerMark->height());
    return CommonViewController::eventFilter(watched, event);
}

void CarpoolAboardViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    // The drawer gesture stays off while this screen shows, so drags move the map;
    // viewWillDisappear turns it back on.
    disableDrawerGesture();
    // Region callbacks start only once the screen has appeared.
    m_mapView->setDelegate(this);
}

void CarpoolAboardViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    enableDrawerGesture();
}

void CarpoolAboardViewController::setAddressText(const QString &text, bool canJoin)
{
    m_addrLbl->setText(text);
    m_takeCarBtn->setEnabled(canJoin);
}

void CarpoolAboardViewController::mapView_regionWillChangeAnimated(MapView *, bool)
{
    setAddressText(kLocating, false);
}

void CarpoolAboardViewController::mapView_regionDidChangeAnimated(MapView *, bool)
{
    BaiduMapUtil::shareInstance()->startGeoCodeSearchWithCoordinate(m_mapView->centerCoordinate());
}

void CarpoolAboardViewController::locationAddressUpdate(const ReverseGeoCodeResult &answer)
{
    const AddressComponent &detail = answer.addressDetail;
    // The three parts are joined with no separator, and this label text is what takeButtonPress
    // sends as the address.
    setAddressText(detail.district + detail.streetName + detail.streetNumber, true);
}

void CarpoolAboardViewController::locateError()
{
    setAddressText(kLocateFailed, false);
}

QString CarpoolAboardViewController::boardPos() const
{
    const QGeoCoordinate centre = m_mapView->centerCoordinate();
    // For example, longitude 116.404 and latitude 39.915 give "116.404000,39.915000".
    return QString::asprintf("%f,%f", centre.longitude(), centre.latitude());
}

void CarpoolAboardViewController::takeButtonPress()
{
    // Ignores presses while a join is in flight; both reply paths clear the flag.
    if (m_joining)
        return;
    m_joining = true;
    showLoading();
    // A reply that arrives after the controller is destroyed is dropped at the null check.
    QPointer<CarpoolAboardViewController> self(this);
    m_carpoolDto->joinWithCarpoolId_boardAddr_boardPos(
        m_carpoolModel.carpoolId, m_addrLbl->text(), boardPos(),
        [self](const CarpoolJoinResponseModel &reply) {
            if (!self)
                return;
            self->m_joining = false;
            self->hideLoading();
            if (self->m_block)
                self->m_block();
            // The screen goes at once, so the toast goes on the window.
            if (reply.code == ReplyCode::success)
                self->show_icon_view(QStringLiteral("加入成功"), QStringLiteral("ic_success"), nullptr);
            else
                self->show_icon_view(refusalText(reply.code, reply.desc), QStringLiteral("ic_error"), nullptr);
            self->navigationController()->popViewController(true);
        },
        [self](const TTError &error) {
            if (!self)
                return;
            self->m_joining = false;
            self->hideLoading();
            // The cleared flag lets the next press send a new join.
            self->showErrorWithMessage(failureMessageForErrorCode(error.code));
        });
}
