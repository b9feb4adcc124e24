#pragma once

#include "core/ui/CommonViewController.h"
#include "core/wire/CarpoolAddRequestModel.h"
#include "mobility/map/CommonSelectMapView.h"

#include <QPointer>

#include <functional>

// "选择起始点": the route of a new carpool chosen on the map; "完成" hands the filled form
// back to the creation screen and closes.
class CarpoolSelectPlaceViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit CarpoolSelectPlaceViewController(QObject *parent = nullptr);
    ~CarpoolSelectPlaceViewController() override;

    void setBlock(std::function<void(const CarpoolAddRequestModel &)> block) { m_block = std::move(block); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void selectFinishButtonPressed();

    CommonSelectMapView *selectMapView() const { return m_selectMapView; }

private:
    // The view goes with the screen's widgets, which may go first.
    QPointer<CommonSelectMapView> m_selectMapView;
    CarpoolAddRequestModel m_request;
    std::function<void(const CarpoolAddRequestModel &)> m_block;
};
