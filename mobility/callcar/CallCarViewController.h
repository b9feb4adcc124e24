#pragma once

#include "core/ui/CommonViewController.h"
#include "platform/map/MapViewDelegate.h"

#include <QPointer>

#include "platform/map/MapView.h"
class QPushButton;

// The call-car home: a map that follows the user's position, and the two ways to order a
// car: now, or booked for later.
class CallCarViewController : public CommonViewController, public MapViewDelegate
{
    Q_OBJECT
public:
    static constexpr float kZoomLevel = 16;
    static constexpr int kMarkerSize = 56;
    static inline const QString kAnnotationViewID = QStringLiteral("AnnotationViewID");

    explicit CallCarViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void callCarNowBtnPressed();
    void callCarAppointButtonPressed();
    // Hands the cached fix, if any, to the map.
    void locationUpdate();

    AnnotationView *mapView_viewForAnnotation(MapView *mapView,
                                              const std::shared_ptr<PointAnnotation> &annotation) override;

    MapView *mapView() const { return m_mapView; }
    QPushButton *callNowButton() const { return m_callNowButton; }
    QPushButton *appointButton() const { return m_appointButton; }

protected:
    // Keeps the map full size and the buttons along the bottom.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<MapView> m_mapView;
    QPushButton *m_callNowButton = nullptr;
    QPushButton *m_appointButton = nullptr;
};
