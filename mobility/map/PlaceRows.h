#pragma once

#include "core/ui/TTDatepickerDelegate.h"
#include "core/ui/TTDatepickerView.h"
#include "mobility/map/EditingEndWatcher.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

class CommonSelectMapView;
class PoinfoModel;
class QLabel;
class QLineEdit;
class QPushButton;

// The rows above the place-selection map, built into the view: the start and the end (their
// texts follow the view's place records; a tap opens the place search, the edit button asks
// for a new name), the price, and the departure time with its date picker.
class PlaceRows : public QObject, public TTDatepickerDelegate
{
    Q_OBJECT
public:
    explicit PlaceRows(CommonSelectMapView *view);
    ~PlaceRows() override;

    // Each builds its row once, `index` rows from the top, and returns it.
    QWidget *placeFromCellView(int index);
    QWidget *placeToCellView(int index);
    QWidget *priceCellView(int index);
    QWidget *appointCellView(int index);
    // The separator under row `index`.
    void addLineView(int index);
    void createDatepickerView();
    // The row texts follow the record's name, latitude and longitude.
    void observePlace(PoinfoModel *place);
    void layoutParts();
    void endEditing();

    void didTapAppointDate();
    void textFieldDidEndEditing(QLineEdit *textField);
    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) override;
    void didCancel() override;

    QWidget *placeFromCellView() const { return m_placeFromCellView; }
    QWidget *placeToCellView() const { return m_placeToCellView; }
    QWidget *priceCellView() const { return m_priceCellView; }
    QWidget *appointCellView() const { return m_appointCellView; }
    QLineEdit *fromTextField() const { return m_fromTexFied; }
    QLineEdit *toTextField() const { return m_toTextFied; }
    QPushButton *fromEditButton() const { return m_fromEditButton; }
    QLineEdit *priceTextField() const { return m_priceTextField; }
    QLabel *appointDateLabel() const { return m_appointDateLabel; }
    TTDatepickerView *datepickerView() const { return m_ttDatepickerView; }

signals:
    void renameRequested(bool fromStart);
    void priceEntered(const QString &prices);
    void appointDatePicked(const QDateTime &date);

private:
    QWidget *buildPlaceRow(int index, const QString &icon, const QString &text, const QString &editName,
                           QLineEdit **field, QPushButton **editButton);
    void placeChanged(PoinfoModel *place);

    CommonSelectMapView *m_view;
    QWidget *m_placeFromCellView = nullptr;
    QLineEdit *m_fromTexFied = nullptr;
    QPushButton *m_fromEditButton = nullptr;
    QWidget *m_placeToCellView = nullptr;
    QLineEdit *m_toTextFied = nullptr;
    QPushButton *m_toEditButton = nullptr;
    QWidget *m_priceCellView = nullptr;
    QLineEdit *m_priceTextField = nullptr;
    QWidget *m_appointCellView = nullptr;
    QLabel *m_appointDateLabel = nullptr;
    QList<QWidget *> m_lineViews;
    QPointer<TTDatepickerView> m_ttDatepickerView;
    QPointer<EditingEndWatcher> m_priceWatcher;
};
