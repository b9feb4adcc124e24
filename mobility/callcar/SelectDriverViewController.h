#pragma once

#include "core/ui/CommonViewController.h"
#include "core/wire/CallCarCreateRequestModel.h"
#include "core/wire/McDriverModel.h"

#include <QList>
#include <optional>

class CallcarDto;
class CallCarOrderCreator;
class QScrollArea;
class RecommendCollectionViewCell;
class RecommendHeaderView;

// Picks the driver of a call-now order: first the drivers who served the user, then at most
// six recommended ones under a header that asks for another batch. "叫车" confirms with the
// countdown and creates the order with the marked driver, if any.
class SelectDriverViewController : public CommonViewController
{
    Q_OBJECT
public:
    static constexpr int kMaxRecommended = 6;
    static constexpr int kColumns = 3;
    static constexpr int kLineSpacing = 10;
    static constexpr int kTopMargin = 5;

    explicit SelectDriverViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    // Leaving the screen cancels a running confirmation.
    void viewWillDisappear(bool animated) override;

    // The opener's form; only driverId is written into it.
    void setRequest(const CallCarCreateRequestModel &request) { m_request = request; }

    void callCarButtonPressed();
    void changRecommendDriver();
    void confirmButtonPressed();
    void cancelButtonPressed();
    void commitToCreate();
    // Marks the driver of the cell and unmarks the one marked before.
    void selectCell(RecommendCollectionViewCell *cell);

    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    const QList<McDriverModel> &recommendDrivers() const { return m_recommendDrivers; }
    const QList<McDriverModel> &serveredDrivers() const { return m_serveredDrivers; }
    const std::optional<McDriverModel> &selectedDriver() const { return m_selectedDriver; }
    // Section 0 then section 1, in the grid's order.
    QList<RecommendCollectionViewCell *> cells() const { return m_cells; }
    RecommendHeaderView *headerView() const { return m_headerView; }
    CallCarOrderCreator *creator() const { return m_creator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadData();
    void layoutGrid();
    CallCarCreateRequestModel orderForm();

    CallcarDto *m_callCarDto;
    CallcarDto *m_serveredCallCarDto;
    CallCarOrderCreator *m_creator = nullptr;
    QScrollArea *m_collectionView = nullptr;
    QWidget *m_content = nullptr;
    RecommendHeaderView *m_headerView = nullptr;
    QList<RecommendCollectionViewCell *> m_cells;
    QList<McDriverModel> m_recommendDrivers;
    QList<McDriverModel> m_serveredDrivers;
    std::optional<McDriverModel> m_selectedDriver;
    CallCarCreateRequestModel m_request;
};
