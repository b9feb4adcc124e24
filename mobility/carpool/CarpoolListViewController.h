#pragma once

#include "core/api/CarpoolDto.h"
#include "core/ui/CommonViewController.h"
#include "core/ui/RowEntryAnimation.h"
#include "core/ui/TTDatepickerDelegate.h"
#include "core/ui/TTRefreshTableViewDelegate.h"
#include "core/wire/CarpoolModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
#include "core/ui/TTDatepickerView.h"
class TTRefreshTableView;

// "拼车": the open carpools of all staff, ten a page, with pull-to-refresh and load-more, and
// the filter panel under "筛选" (free seats, a departure date range, start and destination
// text). A row opens the carpool's detail; the button at the bottom opens the creation form.
//
// Only the reply to the latest page request is taken: a page asked for before a refresh never
// lands in the refreshed list, and a failed further page is asked for again next time.
class CarpoolListViewController : public CommonViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public TTRefreshTableViewDelegate,
                                  public TTDatepickerDelegate
{
    Q_OBJECT
public:
    static inline const QString kFilterTitle = QStringLiteral("筛选");
    static inline const QString kDoneTitle = QStringLiteral("完成");
    static inline const QString kStartTimeHint = QStringLiteral("请输入开始时间");
    static inline const QString kEndTimeHint = QStringLiteral("请输入结束时间");
    static inline const QStringList kSeatRanges = {QStringLiteral("1:2"), QStringLiteral("2:4"),
                                                   QStringLiteral("4:999")};

    explicit CarpoolListViewController(QObject *parent = nullptr);
    ~CarpoolListViewController() override;

    void viewDidLoad() override;
    void initView() override;
    void viewWillAppear(bool animated) override;

    // Actions.
    void filterDidPress();
    void CarpoolCreateButtonPress();
    void firstVacantButtonPressed() { seatButtonPressed(0); }
    void secondVacantButtonPressed() { seatButtonPressed(1); }
    void thirdVacantButtonPressed() { seatButtonPressed(2); }
    void startTimeButtonPressed();
    void endTimeButtonPressed();
    void clearButtonPressed(QPushButton *sender);
    // The range as sent: "start:end", each side "yyyyMMddHHmmss" or empty.
    void refreshDepartTime();

    void didPullToRefreshing() override;
    void didInfiniteScrolling() override;
    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) override;
    void didCancel() override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(TableView *tableView, TableViewCell *cell,
                                                     const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // State and parts the tests reach.
    uint pageNum() const { return m_pageNum; }
    const QList<CarpoolModel> &carpoolListArrary() const { return m_carpoolListArrary; }
    QString seatRemain() const { return m_seatRemain; }
    QString departTime() const { return m_departTime; }
    QString rightItemTitle() const { return m_rightItemTitle; }
    TTRefreshTableView *refreshTableView() const { return m_refreshTableView; }
    TTDatepickerView *datepickerView() const { return m_ttDatepickerView; }
    QWidget *filterView() const { return m_filterView; }
    QPushButton *vacantButton(int index) const { return m_vacantButtons.value(index); }
    QPushButton *startTimeButton() const { return m_startTimeButton; }
    QLabel *startTimeLabel() const { return m_startTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QPushButton *clearStartTimeButton() const { return m_clearStartTimeButton; }
    QPushButton *clearEndTimeButton() const { return m_clearEndTimeButton; }
    QLineEdit *fromAddrTextField() const { return m_fromAddrTextField; }
    QLineEdit *toAddrTextField() const { return m_toAddrTextField; }
    QPushButton *createButton() const { return m_createButton; }

protected:
    // The detail screen a row opens; tests put a stand-in here.
    virtual void openDetail(const CarpoolModel &carpool);

private:
    // The filter panel, row by row.
    QWidget *buildFilterView();
    void addSeatRow(QGridLayout *grid, int row);
    void addDateRow(QGridLayout *grid, int row, const QString &caption, const QString &hint, QPushButton *&button,
                    QLabel *&label, QPushButton *&clear);
    QLineEdit *addTextRow(QGridLayout *grid, int row, const QString &caption, const QString &placeholder);
    void setRightItem(const QString &title);
    void seatButtonPressed(int index);
    void presentDatePicker(bool start);
    // Page 0 with the filter as it stands: pull-to-refresh, "完成" and the detail and creation
    // screens' callbacks.
    void loadFirstPage();
    void loadPage();
    void stopSpinners();

    uint m_pageNum = 0;
    QList<CarpoolModel> m_carpoolListArrary;
    QPointer<CarpoolDto> m_carpoolDto;
    QPointer<TTDatepickerView> m_ttDatepickerView;
    bool m_isStartTime = true;
    QDateTime m_startTimeDate;
    QDateTime m_endTimeDate;
    RowEntryAnimation m_rowEntry{0.1};
    QString m_seatRemain;
    QString m_departTime;
    QString m_rightItemTitle;

    QPointer<QWidget> m_filterView;
    TTRefreshTableView *m_refreshTableView = nullptr;
    QList<QPushButton *> m_vacantButtons;
    QPushButton *m_startTimeButton = nullptr;
    QLabel *m_startTimeLabel = nullptr;
    QPushButton *m_clearStartTimeButton = nullptr;
    QPushButton *m_endTimeButton = nullptr;
    QLabel *m_endTimeLabel = nullptr;
    QPushButton *m_clearEndTimeButton = nullptr;
    QLineEdit *m_fromAddrTextField = nullptr;
    QLineEdit *m_toAddrTextField = nullptr;
    QPushButton *m_createButton = nullptr;
};
