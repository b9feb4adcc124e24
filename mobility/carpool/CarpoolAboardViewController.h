#pragma once

#include "core/api/CarpoolDto.h"
#include "core/ui/CommonViewController.h"
#include "core/wire/CarpoolModel.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/SearchTypes.h"

#include <functional>

class MapView;
class QLabel;
class QPushButton;

// "选择上车点": the user moves the map until the boarding point lies under its centre; the
// centre's street address is looked up and shown, and the join button joins the carpool there.
// Any reply runs the opener's callback (the detail reloads) and closes the screen; a refusal is
// told with the server's text. A transport failure keeps the screen, to press again.
class CarpoolAboardViewController : public CommonViewController, public MapViewDelegate
{
    Q_OBJECT
public:
    static constexpr float kZoomLevel = 14;
    static inline const QString kLocating = QStringLiteral("获取位置中...");
    static inline const QString kLocateFailed = QStringLiteral("获取位置信息失败..");

    explicit CarpoolAboardViewController(QObject *parent = nullptr);
    ~CarpoolAboardViewController() override;

    void setCarpoolModel(const CarpoolModel &carpool) { m_carpoolModel = carpool; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void mapView_regionWillChangeAnimated(MapView *mapView, bool animated) override;
    void mapView_regionDidChangeAnimated(MapView *mapView, bool animated) override;
    void locationAddressUpdate(const ReverseGeoCodeResult &answer);
    void locateError();
    void takeButtonPress();

    MapView *mapView() const { return m_mapView; }
    QLabel *addrLbl() const { return m_addrLbl; }
    QPushButton *takeCarBtn() const { return m_takeCarBtn; }
    // "longitude,latitude" of the map's centre, six decimals each.
    QString boardPos() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAddressText(const QString &text, bool canJoin);

    CarpoolModel m_carpoolModel;
    std::function<void()> m_block;
    CarpoolDto *m_carpoolDto = nullptr;
    MapView *m_mapView = nullptr;
    QLabel *m_centerMark = nullptr;
    QLabel *m_addrLbl = nullptr;
    QPushButton *m_takeCarBtn = nullptr;
    bool m_joining = false;
};
