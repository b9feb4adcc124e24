#pragma once

#include "mobility/map/EditingEndWatcher.h"
#include "platform/map/PoiSearch.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>

class CommonSelectMapView;
class PoinfoModel;
class QWidget;
class TableView;

// The search panel that slides up over the place-selection view: the current position, then
// the default places or the places a keyword search found. A picked row is handed on with the
// side (start or end) the panel was opened for, and the panel slides out.
class PlaceSearchList : public QObject, public TableViewDataSource, public TableViewDelegate, public PoiSearchDelegate
{
    Q_OBJECT
public:
    static constexpr int kSearchPageCapacity = 50;
    static inline const QString kSearchCity = QStringLiteral("上海市");

    explicit PlaceSearchList(CommonSelectMapView *view);
    ~PlaceSearchList() override;

    void createPoiSearch();
    // Built once; its list starts with the default places.
    QWidget *buildSerachPopupView();
    // Slides the panel in for the start (true) or the end.
    void togglePlaceSerachView(bool fromStart);
    void endEditing();
    // The keyword field's editing ended: its text, whatever it is, is searched for.
    void textFieldDidEndEditing(QLineEdit *textField);
    // Slides the panel out.
    void dismiss();

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int tableView_heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void onGetPoiResult(PoiSearch *searcher, const PoiResult &result, SearchErrorCode error) override;

    PoiSearch *poiSearch() const { return m_poiSearch; }
    QWidget *serachPopupView() const { return m_serachPopupView; }
    TableView *serachTableView() const { return m_serachTableView; }
    QLineEdit *serachTextField() const { return m_serachTextField; }
    const QList<PoinfoModel *> &poiInfoArray() const { return m_poiInfoArray; }

signals:
    // `place` lives only as long as the call.
    void placePicked(const PoinfoModel *place, bool fromStart);

private:
    CommonSelectMapView *m_view;
    PoiSearch *m_poiSearch = nullptr;
    bool m_isToggleByFrom = false;
    QPointer<QWidget> m_serachPopupView;
    TableView *m_serachTableView = nullptr;
    QWidget *m_searchBarView = nullptr;
    QLineEdit *m_serachTextField = nullptr;
    QPointer<EditingEndWatcher> m_searchWatcher;
    QList<PoinfoModel *> m_poiInfoArray;
    // Only the answer to the latest keyword counts.
    SearchRequestId m_poiRequest = 0;
};
