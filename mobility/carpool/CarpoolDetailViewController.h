#pragma once

#include "core/api/CallcarDto.h"
#include "core/api/CarpoolDto.h"
#include "core/ui/CommonViewController.h"
#include "core/wire/CarpoolModel.h"
#include "core/wire/OrderModel.h"
#include "mobility/map/CommonSelectMapView.h"
#include "platform/ui/AlertView.h"

#include <QList>
#include <QPointer>

#include <functional>

class CarpoolSeatCell;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// "拼车详情": one carpool with its departure, places, note, route and seat grid. The creator
// calls a car for it, deletes it, sees its orders and removes members (long press on a member);
// another user joins at a boarding point or leaves.
//
// The member list of the carpool starts with the creator; cell n of the grid shows entry n.
// Join, leave and removal replies are checked: a refusal shows the server's text, and the
// carpool is reloaded either way, so the grid and the title item show the outcome.
class CarpoolDetailViewController : public CommonViewController, public AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kKickoutAlertTag = 101;
    static constexpr int kExitAlertTag = 102;
    static constexpr int kMapHeight = 216;
    static constexpr int kEditBarHeight = 60;
    static constexpr int kOrderPanelHeight = 79;
    static inline const QString kExitTitle = QStringLiteral("退出");
    static inline const QString kJoinTitle = QStringLiteral("加入");

    explicit CarpoolDetailViewController(QObject *parent = nullptr);
    ~CarpoolDetailViewController() override;

    void setCarpoolModel(const CarpoolModel &carpool) { m_carpoolModel = carpool; }
    const CarpoolModel &carpoolModel() const { return m_carpoolModel; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    void viewDidLoad() override;
    void initView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions.
    void callCarButtonPress();
    void deleteCarpoolButtonPress();
    void tapCallCarList();
    void exitCarpool();
    void addCarpool();
    void deleteUserAction(CarpoolSeatCell *cell);
    void seatTapped(CarpoolSeatCell *cell);
    void alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    // State and parts the tests reach.
    const CarpoolModel &newCarpoolModel() const { return m_newCarpoolModel; }
    const QList<OrderModel> &callCarArray() const { return m_callCarArray; }
    const QList<McUserModel> &joinArrary() const { return m_joinArrary; }
    int totalSeat() const { return m_totalSeat; }
    bool isExpire() const { return m_isExpire; }
    bool isCreator() const { return m_isCreator; }
    bool isJoined() const { return m_isJoined; }
    QString rightItemTitle() const { return m_rightItemTitle; }
    QList<CarpoolSeatCell *> seatCells() const { return m_seatCells; }
    QLabel *toLabel() const { return m_toLabel; }
    QWidget *userEditorView() const { return m_userEditorView; }
    QPushButton *callCarButton() const { return m_callCarButton; }
    QPushButton *deleteCarpoolButton() const { return m_deleteCarpoolButton; }
    QWidget *carListView() const { return m_carListView; }
    QLabel *orderNumLabel() const { return m_orderNumLabel; }
    CommonSelectMapView *bmkMapView() const { return m_bmkMapView; }

    // The order panel's status text for an order of the carpool.
    static QString orderStatusText(const OrderModel &order);

protected:
    // The personal centre and another user's detail, screens of the personal area.
    virtual void showPersonalCentre();
    virtual void showUserDetail(const McUserModel &user);
    // The boarding screen opened to join.
    virtual void openAboard();

private:
    void initData();
    // The screen, part by part from the top.
    QWidget *buildCreatorBar();
    QWidget *buildCarpoolLines();
    QWidget *buildSeatGrid();
    QWidget *buildOrderPanel();
    QWidget *buildRouteMap();
    void showCarpool();
    void loadItem();
    void itemFinished();
    void updatePeoplesCollectionView();
    void updateEditView();
    void updateCallcarList();
    void setRightItem(const QString &title, void (CarpoolDetailViewController::*action)());
    // The handlers of a leave or removal posted on `dto`, a carrier of its own that nobody
    // observes: each ends in a reload.
    CarpoolDto::Replied<CarpoolDeletetResponseModel> membershipReplied(CarpoolDto *dto, const QString &successText);
    CarpoolDto::Failed membershipFailed(CarpoolDto *dto);

    CarpoolModel m_carpoolModel;
    std::function<void()> m_block;
    // The item call last sent; replies to earlier ones are dropped.
    QPointer<CarpoolDto> m_itemDto;
    CarpoolDto *m_deleteDto = nullptr;
    CallcarDto *m_callCarDto = nullptr;
    CarpoolModel m_newCarpoolModel;
    QList<OrderModel> m_callCarArray;
    int m_totalSeat = 0;
    QList<McUserModel> m_joinArrary;
    bool m_isExpire = false;
    bool m_isCreator = false;
    bool m_isJoined = true;
    McUserModel m_longClickUserModel;
    QString m_rightItemTitle;

    QScrollArea *m_mainScrollView = nullptr;
    QWidget *m_mainView = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QLabel *m_explainTextView = nullptr;
    // The view goes with the screen's widgets, which may go first.
    QPointer<CommonSelectMapView> m_bmkMapView;
    QWidget *m_peoplesCollectionView = nullptr;
    QList<CarpoolSeatCell *> m_seatCells;
    QWidget *m_userEditorView = nullptr;
    QPushButton *m_callCarButton = nullptr;
    QPushButton *m_deleteCarpoolButton = nullptr;
    QWidget *m_carListView = nullptr;
    QLabel *m_orderNumLabel = nullptr;
    QLabel *m_callCarDateLabel = nullptr;
    QLabel *m_callCarStatusLabel = nullptr;
};
