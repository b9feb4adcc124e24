#pragma once

#include "core/store/PoinfoModel.h"
#include "core/ui/CommonViewController.h"
#include "core/wire/CallCarCreateRequestModel.h"
#include "mobility/callcar/CallCarOrderCreator.h"
#include "mobility/map/CommonSelectMapView.h"

#include <QPointer>

class QPushButton;
class QWidget;

// What the two ordering screens share: the place-selection view over a bottom bar of red
// buttons, the check of the chosen places, the order form filled from them, and the
// confirmation with its countdown (CallCarOrderCreator).
class CallCarPlacesScreen : public CommonViewController
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 54;
    static constexpr int kButtonHeight = 40;
    static inline const QString kPlacesIncomplete = QStringLiteral("请检查起始点信息是否完整");

    ~CallCarPlacesScreen() override;

    CommonSelectMapView *selectMapView() const { return m_selectMapView; }
    CallCarOrderCreator *creator() const { return m_creator; }
    const PoinfoModel &fromPoinfo() const { return m_fromPoinfo; }
    const PoinfoModel &toPoinfo() const { return m_toPoinfo; }

    // Popup actions and the countdown, as the popup's buttons and timer reach them.
    void confirmButtonPressed() { m_creator->confirmButtonPressed(); }
    void cancelButtonPressed() { m_creator->cancelButtonPressed(); }
    void startTimerWithSecDefalut(qint64 seconds) { m_creator->startTimerWithSecDefalut(seconds); }
    void onTimer() { m_creator->onTimer(); }
    void commitToCreate() { m_creator->commitToCreate(); }

    // True when both places have a name.
    bool checkDataValid() const;

protected:
    CallCarPlacesScreen(int mapType, CallCarOrderCreator::Options options, QObject *parent);

    void viewDidLoad() override;
    // A countdown never outlives the screen on top: leaving it cancels the confirmation.
    void viewWillDisappear(bool animated) override;
    // The bar's buttons, left to right, each 10 points from the edges and 15 apart.
    virtual QList<QPushButton *> makeBarButtons(QWidget *bar) = 0;
    // The form as the screen sends it.
    virtual CallCarCreateRequestModel orderForm() = 0;

    // Takes the places from the place view; false, with the toast, when one is incomplete.
    bool takePlaces();
    // The form's place, distance and price fields from the places taken last.
    void fillPlaces(CallCarCreateRequestModel &request) const;
    static QPushButton *makeRedButton(const QString &title, QWidget *parent);

private:
    int m_mapType;
    CallCarOrderCreator::Options m_options;
    // The view goes with the screen's widgets, which may go first.
    QPointer<CommonSelectMapView> m_selectMapView;
    CallCarOrderCreator *m_creator = nullptr;
    PoinfoModel m_fromPoinfo;
    PoinfoModel m_toPoinfo;
};
