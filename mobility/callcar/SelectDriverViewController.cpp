/*
 * Lays out a scrolling grid of driver cells, three per line, in two sections: first the drivers
 * who served the user, then a header with a refresh button, then at most kMaxRecommended
 * recommended drivers. Two CallcarDto objects fetch the two lists. Whenever either list arrives,
 * reloadData rebuilds every cell and the header, and layoutGrid then places them and sizes the
 * content. A tapped cell becomes the selected driver, and the order creator pulls the form through
 * orderForm, which writes that driver's id into the opener's request.
 */
#include "mobility/callcar/SelectDriverViewController.h"

#include "core/api/CallcarDto.h"
#include "core/ui/StyleRole.h"
#include "mobility/callcar/CallCarOrderCreator.h"
#include "mobility/callcar/RecommendCollectionViewCell.h"
#include "mobility/callcar/RecommendHeaderView.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

SelectDriverViewController::SelectDriverViewController(QObject *parent)
    : CommonViewController(parent), m_callCarDto(new CallcarDto(this)), m_serveredCallCarDto(new CallcarDto(this))
{
    m_callCarDto->addDelegate(this);
    m_serveredCallCarDto->addDelegate(this);
}

void SelectDriverViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("选择司机"));
    QWidget *root = view();

    m_collectionView = new QScrollArea(root);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    m_collectionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StyleRole::set(m_collectionView, StyleRole::ClearList);
    m_content = new QWidget;
    m_collectionView->setWidget(m_content);
    // Not resizable, because layoutGrid sets the content's size from the rows it places.
    m_collectionView->setWidgetResizable(false);
    root->installEventFilter(this);

    setRightBarButtonItemWithTitle_target_action(QStringLiteral("叫车"), this,
                                                 &SelectDriverViewController::callCarButtonPressed);
    m_creator = new CallCarOrderCreator(this, {QStringLiteral("叫车订单创建成功"), false, false});
    m_creator->setFormProvider([this] { return orderForm(); });

    // Builds the header with both sections empty before either reply arrives.
    reloadData();
    m_callCarDto->getMyDrivers();
    m_serveredCallCarDto->getServeredDrivers();
}

void SelectDriverViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    cancelButtonPressed();
}

bool SelectDriverViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutGrid();
    return CommonViewController::eventFilter(watched, event);
}

void SelectDriverViewController::reloadData()
{
    // Every rebuild deletes and recreates the cells, so any mark shown before is lost.
    qDeleteAll(m_cells);
    m_cells.clear();
    delete m_headerView;

    auto addCell = [this](const McDriverModel &driver) {
        auto *cell = new RecommendCollectionViewCell(m_content);
        cell->setModel(driver);
        connect(cell, &RecommendCollectionViewCell::tapped, this, &SelectDriverViewController::selectCell);
        cell->show();
        m_cells.append(cell);
    };
    // Served cells go first, so layoutGrid can take the first entries of m_cells, as many as there
    // are served drivers, as section 0.
    for (const McDriverModel &driver : m_serveredDrivers)
        addCell(driver);
    m_headerView = new RecommendHeaderView(m_content);
    connect(m_headerView->changButton(), &QPushButton::clicked, this,
            &SelectDriverViewController::changRecommendDriver);
    m_headerView->show();
    // mid keeps up to six drivers; a shorter list is used whole.
    for (const McDriverModel &driver : m_recommendDrivers.mid(0, kMaxRecommended))
        addCell(driver);
    layoutGrid();
}

void SelectDriverViewController::layoutGrid()
{
    // Resize events can arrive before viewDidLoad has made the scroll area.
    if (!m_collectionView)
        return;
    const QRect area = view()->rect();
    m_collectionView->setGeometry(0, kTopMargin, area.width(), std::max(0, area.height() - kTopMargin));
    const int width = m_collectionView->viewport()->width();
    const int itemWidth = width / kColumns;
    int y = 0;
    auto placeSection = [&](int first, int count) {
        for (int i = 0; i < count; ++i) {
            const int line = i / kColumns;
            m_cells[first + i]->setGeometry((i % kColumns) * itemWidth,
                                            y + line * (RecommendCollectionViewCell::kHeight + kLineSpacing), itemWidth,
                                            RecommendCollectionViewCell::kHeight);
        }
        // Lines round up, and spacing goes only between lines. With a 390 viewport (items 130
        // wide), 4 served and 6 recommended: section 0 is 2 lines and 250 high, and 10 more puts
        // the header at 260. Section 1 then ends at 320 + 250, so the content is 570 high.
        const int lines = (count + kColumns - 1) / kColumns;
        y += lines * RecommendCollectionViewCell::kHeight + std::max(0, lines - 1) * kLineSpacing;
    };
    const int served = int(m_serveredDrivers.size());
    placeSection(0, served);
    // With no served drivers, the header starts at the top.
    if (served > 0)
        y += kLineSpacing;
    m_headerView->setGeometry(0, y, width, RecommendHeaderView::kHeight);
    y += RecommendHeaderView::kHeight;
    placeSection(served, int(m_cells.size()) - served);
    m_content->resize(width, y);
}

void SelectDriverViewController::selectCell(RecommendCollectionViewCell *cell)
{
    // Only the tapped cell ends up marked.
    for (RecommendCollectionViewCell *other : std::as_const(m_cells))
        other->setMarked(other == cell);
    m_selectedDriver = cell->model();
}

void SelectDriverViewController::changRecommendDriver()
{
    // A new batch comes through the same reply path, which replaces the recommended list and
    // rebuilds the grid.
    m_callCarDto->getMyDrivers();
}

void SelectDriverViewController::callCarButtonPressed()
{
    m_creator->presentWithPlaces(m_request.fromEdited, m_request.toEdited);
}

void SelectDriverViewController::confirmButtonPressed()
{
    m_creator->confirmButtonPressed();
}

void SelectDriverViewController::cancelButtonPressed()
{
    m_creator->cancelButtonPressed();
}

void SelectDriverViewController::commitToCreate()
{
    m_creator->commitToCreate();
}

CallCarCreateRequestModel SelectDriverViewController::orderForm()
{
    // Without a marked driver the field is left out of the call.
    m_request.driverId = m_selectedDriver ? m_selectedDriver->driverId : QString();
    return m_request;
}

void SelectDriverViewController::modelDidFinishLoad(TTModel *model)
{
    if (model == m_callCarDto)
        m_recommendDrivers = m_callCarDto->callcarMyDriversResponseModel.retData.drivers;
    else if (model == m_serveredCallCarDto)
        m_serveredDrivers = m_serveredCallCarDto->serveredDriversResponseModel.retData.drivers;
    else
        return;
    reloadData();
}

void SelectDriverViewController::model_didFailLoadWithError(TTModel *, const TTError &)
{
    // If either fetch fails, the same message shows, and the lists already loaded stay.
    showErrorWithMessage(QStringLiteral("请求失败"));
}
