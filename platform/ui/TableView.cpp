/*
 * Lays out a scrolling list by hand in a QAbstractScrollArea's viewport. rebuildLayout asks the
 * data source and delegate for sections, header heights and row heights and stores each section's
 * cumulative row tops. layoutCells then places the table header, footer and section headers, and
 * keeps cells only for rows that meet the viewport, passing the rest through a reuse pool keyed by
 * reuse identifier. Code, the wheel, drags and the settle animation all move the content through
 * applyOffset. A press becomes a vertical scroll, a left swipe that reveals a delete button, or a
 * tap that selects; setters that change the layout mark a reload, which runs once the table is
 * visible.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/TableViewCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {
using PhoneLook::kDeleteButtonWidth;
// Length of animated offset changes, before the animation time scale is applied.
constexpr double kSettleSeconds = 0.25;

// A header or footer is as high as it was sized by hand, else as its contents ask.
int viewHeight(QWidget *view)
{
    if (!view)
        return 0;
    if (view->testAttribute(Qt::WA_Resized))
        return view->height();
    // The larger of the size hint and the minimum height.
    return qMax(view->sizeHint().height(), view->minimumHeight());
}
} // namespace

TableView::TableView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The scroll bars stay off: m_offset, not the scroll bars, holds the scroll position.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);

    m_offsetAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_offsetAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOffset(value.toInt(), false); });

    // A viewport child, so viewport()->scroll carries it along with the cells.
    m_deleteButton = new QPushButton(QStringLiteral("删除"), viewport());
    // The button holds the phone's sheet itself: the table's viewport holds the screen's cells.
    PhoneSheet::set(m_deleteButton, PhoneSheet::DeleteButton);
    PhoneSheet::install(m_deleteButton);
    m_deleteButton->hide();
    connect(m_deleteButton, &QPushButton::clicked, this, [this] {
        if (!m_swipedRow)
            return;
        // Copied first, because hideDeleteButton clears m_swipedRow.
        const IndexPath indexPath = *m_swipedRow;
        hideDeleteButton();
        if (m_dataSource)
            m_dataSource->tableView_commitEditingStyle_forRowAtIndexPath(this, TableViewCellEditingStyle::Delete,
                                                                         indexPath);
    });
}

TableView::~TableView()
{
    // Stopped first, so no animation step reaches applyOffset while the table is being torn down.
    m_offsetAnimation.stop();
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    m_needsReload = true;
    // A hidden table reloads later, when showEvent or a resize calls layoutCells.
    if (isVisible())
        reloadData();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    m_needsReload = true;
    if (isVisible())
        reloadData();
}

void TableView::setRowHeight(int height)
{
    // Only marked: the new height applies at the next reload.
    m_rowHeight = height;
    m_needsReload = true;
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Applied to the cells shown now; cells made later get it in layoutCells.
    for (const VisibleCell &visible : m_visibleCells)
        visible.cell->setShowsSeparator(style == SeparatorStyle::SingleLine);
}

void TableView::setTableHeaderView(QWidget *view)
{
    delete m_headerView;
    m_headerView = view;
    // Deleting a null header does nothing. The new one becomes a viewport child, so it scrolls
    // with the content.
    adopt(view);
    m_needsReload = true;
    if (isVisible())
        reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    delete m_footerView;
    m_footerView = view;
    adopt(view);
    m_needsReload = true;
    if (isVisible())
        reloadData();
}

void TableView::registerCellFactory(const QString &identifier, std::function<TableViewCell *()> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto pool = m_reusePool.find(identifier);
    if (pool != m_reusePool.end() && !pool->isEmpty()) {
        // The most recently pooled cell is reused first. An identifier with an empty pool and no
        // factory yields null.
        TableViewCell *cell = pool->takeLast();
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_factories.constFind(identifier);
    return factory != m_factories.constEnd() ? (*factory)() : nullptr;
}

void TableView::reloadData()
{
    m_needsReload = false;
    hideDeleteButton();
    m_selected.reset();
    // Every shown cell goes back to the pool, hidden, before the layout is rebuilt.
    const auto cells = std::exchange(m_visibleCells, {});
    for (const VisibleCell &visible : cells)
        enqueue(visible.cell);
    rebuildLayout();
    // A reloaded table keeps its place, but a shorter content leaves no empty room below its
    // last row: the room under the rows (the load-more control's) shows only when scrolled to.
    const int rowsEnd = qMax(minimumContentOffset(), m_contentHeight - viewport()->height());
    applyOffset(isDragging() ? m_offset : qBound(minimumContentOffset(), m_offset, rowsEnd), false);
    emit contentHeightChanged(m_contentHeight);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &)
{
    reloadData();
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    cells.reserve(qsizetype(m_visibleCells.size()));
    for (const VisibleCell &visible : m_visibleCells)
        cells.append(visible.cell);
    return cells;
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    const auto found = findVisible(indexPath);
    // lower_bound can land on a later row, so the paths must be compared. m_visibleCells stays
    // sorted by index path.
    return found != m_visibleCells.end() && found->indexPath == indexPath ? found->cell : nullptr;
}

std::vector<TableView::VisibleCell>::const_iterator TableView::findVisible(const IndexPath &indexPath) const
{
    return std::lower_bound(m_visibleCells.begin(), m_visibleCells.end(), indexPath,
                            [](const VisibleCell &visible, const IndexPath &path) { return visible.indexPath < path; });
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    // rowTops holds a leading 0 plus each row's bottom, so it has one more entry than rows. A
    // section out of range gives 0.
    return int(m_sections[section].rowTops.size()) - 1;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPoint &viewportPoint) const
{
    // A viewport point plus the offset gives content y. Points over headers, the table header or
    // the footer give no row.
    const int y = viewportPoint.y() + m_offset;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[s];
        const int rowsTop = section.top + section.headerHeight;
        const int local = y - rowsTop;
        if (local < 0 || local >= section.rowTops.back())
            continue;
        // For example, with rowTops {0,44,88,132} and local 50, upper_bound stops at 88 (index 2),
        // so the row is 1; local 0 gives row 0.
        const auto next = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), local);
        return IndexPath{s, int(next - section.rowTops.begin()) - 1};
    }
    return std::nullopt;
}

QRect TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    // In content coordinates, not viewport ones; the path must be in range.
    return QRect(0, rowTop(indexPath), viewport()->width(), rowHeightAt(indexPath));
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath)
{
    if (m_selected)
        if (TableViewCell *old = cellForRowAtIndexPath(*m_selected))
            old->setSelected_animated(false, false);
    // The selection is remembered even for rows not in view; layoutCells applies it when their
    // cells are made.
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected_animated(true, false);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    // Only the selected row can be deselected; any other path is ignored.
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected_animated(false, animated);
}

void TableView::setContentOffset(int offset, bool animated)
{
    if (animated) {
        animateOffsetTo(offset);
        return;
    }
    // Stopped, so a running animation cannot overwrite the new offset. Nothing clamps the offset
    // here, so callers can go above the top.
    m_offsetAnimation.stop();
    applyOffset(offset, false);
}

void TableView::animateOffsetTo(int offset)
{
    m_offsetAnimation.stop();
    const int duration = Animation::scaledMs(kSettleSeconds);
    // With a zero scaled duration, or no distance to travel, the table jumps straight there.
    if (duration <= 0 || offset == m_offset) {
        applyOffset(offset, false);
        return;
    }
    m_offsetAnimation.setDuration(duration);
    m_offsetAnimation.setStartValue(m_offset);
    m_offsetAnimation.setEndValue(offset);
    m_offsetAnimation.start();
}

void TableView::setContentInsets(int top, int bottom)
{
    m_insetTop = top;
    // Only stored; the bottom inset widens maximumContentOffset at its next use.
    m_insetBottom = bottom;
}

int TableView::maximumContentOffset() const
{
    // For example, content 1000 high, bottom inset 50 and viewport 500 give 550; short content
    // never gives less than the minimum.
    return qMax(minimumContentOffset(), m_contentHeight + m_insetBottom - viewport()->height());
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutCells();
}

void TableView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // layoutCells also runs a reload that was pending while the table was hidden.
    layoutCells();
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // Stopping a running settle lets the finger catch the content where it is.
    m_offsetAnimation.stop();
    m_pressPos = event->position().toPoint();
    m_pressOffset = m_offset;
    // Null when the press is not on a row.
    m_pressedRow = indexPathForRowAtPoint(m_pressPos);
    // A touch while a delete button shows only puts the row back, as on the phone.
    if (m_swipedRow) {
        hideDeleteButton();
        m_gesture = Gesture::Swallowed;
    } else {
        m_gesture = Gesture::None;
    }
    event->accept();
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint delta = event->position().toPoint() - m_pressPos;
    const int threshold = QApplication::startDragDistance();
    if (m_gesture == Gesture::None) {
        // Decided once per press. Vertical movement beyond the drag distance that outweighs the
        // horizontal scrolls, if scrolling is enabled; leftward movement beyond it that outweighs
        // the vertical, on an editable row, swipes. Anything else stays None.
        if (m_scrollEnabled && qAbs(delta.y()) >= threshold && qAbs(delta.y()) > qAbs(delta.x()))
            m_gesture = Gesture::Scrolling;
        else if (delta.x() <= -threshold && -delta.x() > qAbs(delta.y()) && m_pressedRow && m_dataSource
                 && m_dataSource->tableView_canEditRowAtIndexPath(this, *m_pressedRow))
            m_gesture = Gesture::Swiping;
    }
    if (m_gesture == Gesture::Scrolling) {
        // Pulling past the top is allowed while the finger is down; the bottom is a hard stop.
        applyOffset(qMin(m_pressOffset - delta.y(), maximumContentOffset()), true);
    } else if (m_gesture == Gesture::Swiping) {
        if (TableViewCell *cell = cellForRowAtIndexPath(*m_pressedRow))
            cell->move(qBound(-kDeleteButtonWidth, delta.x(), 0), cell->y());
    }
    event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    const Gesture gesture = m_gesture;
    m_gesture = Gesture::None;
    const QPoint delta = event->position().toPoint() - m_pressPos;
    switch (gesture) {
    case Gesture::Scrolling:
        // Emitted before the settle target is computed, so insets that a listener changes in
        // response are part of it.
        emit draggingEnded();
        settleAfterDrag();
        break;
    case Gesture::Swiping:
        // Released at least half the button width to the left, the row stays open; otherwise it
        // slides back.
        if (delta.x() <= -kDeleteButtonWidth / 2)
            revealDeleteButton(*m_pressedRow);
        else if (TableViewCell *cell = cellForRowAtIndexPath(*m_pressedRow))
            cell->move(0, cell->y());
        break;
    case Gesture::None:
        // Counts as a tap only when the release is on the row that was pressed.
        if (m_pressedRow && indexPathForRowAtPoint(event->position().toPoint()) == m_pressedRow) {
            selectRowAtIndexPath(*m_pressedRow);
            if (m_delegate)
                m_delegate->tableView_didSelectRowAtIndexPath(this, *m_pressedRow);
        }
        break;
    case Gesture::Swallowed:
        break;
    }
    event->accept();
}

void TableView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled)
        return event->ignore();
    // Pixel deltas (touchpads) are used as given; otherwise one 120-unit notch scrolls 60 px.
    // Unlike a drag, the result is clamped to the content.
    const int delta = event->pixelDelta().isNull() ? event->angleDelta().y() / 2 : event->pixelDelta().y();
    hideDeleteButton();
    m_offsetAnimation.stop();
    applyOffset(clampedOffset(m_offset - delta), true);
    event->accept();
}

void TableView::rebuildLayout()
{
    // All old headers are hidden. Those the delegate returns again are shown again by
    // collectWantedRows; the rest are deleted later.
    for (Section &section : m_sections)
        if (section.header)
            section.header->hide();
    std::vector<Section> old = std::move(m_sections);
    m_sections.clear();

    int y = viewHeight(m_headerView);
    const int sectionCount = m_dataSource ? m_dataSource->numberOfSectionsInTableView(this) : 0;
    QList<QWidget *> keptHeaders;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.top = y;
        // A negative height counts as 0, and a header view is asked for only when the height is
        // positive.
        section.headerHeight = m_delegate ? qMax(0, m_delegate->tableView_heightForHeaderInSection(this, s)) : 0;
        if (section.headerHeight > 0) {
            section.header = m_delegate->tableView_viewForHeaderInSection(this, s);
            adopt(section.header);
            keptHeaders.append(section.header);
        }
        // Safe to dereference: sectionCount is non-zero only when there is a data source.
        const int rows = qMax(0, m_dataSource->tableView_numberOfRowsInSection(this, s));
        section.rowTops.reserve(rows + 1);
        int rowY = 0;
        section.rowTops.push_back(0);
        for (int r = 0; r < rows; ++r) {
            const int asked = m_delegate ? m_delegate->tableView_heightForRowAtIndexPath(this, {s, r}) : -1;
            // A negative or missing answer uses m_rowHeight. For example, with 44 and answers -1,
            // 60, -1, rowTops becomes {0,44,104,148}.
            rowY += asked < 0 ? m_rowHeight : asked;
            section.rowTops.push_back(rowY);
        }
        y += section.headerHeight + rowY;
        m_sections.push_back(std::move(section));
    }
    for (const Section &section : old)
        if (section.header && !keptHeaders.contains(section.header))
            section.header->deleteLater();
    m_contentHeight = y + viewHeight(m_footerView);
}

void TableView::applyOffset(int offset, bool byUser)
{
    const bool moved = offset != m_offset;
    // Positive when moving toward the top. For example, going from 100 to 140 gives -40, which
    // scrolls the viewport's children up 40 px.
    const int scrolledBy = m_offset - offset;
    m_offset = offset;
    // Only user movement closes an open delete button.
    if (moved && byUser)
        hideDeleteButton();
    // One scroll moves every child of the viewport along (cells, headers, the delete button,
    // the refresh controls) and lets Qt copy the pixels that stay in view, so only the strip
    // coming into view needs painting. Hidden, the viewport moves nothing: layoutCells still
    // puts each cell where it belongs.
    if (moved && !m_needsReload)
        viewport()->scroll(0, scrolledBy);
    layoutCells();
    if (moved) {
        emit contentOffsetChanged(offset);
        if (byUser)
            emit userScrolled(offset);
    }
}

void TableView::layoutCells()
{
    if (m_needsReload) {
        // reloadData ends in applyOffset, which calls this again with the flag cleared.
        if (isVisible())
            reloadData();
        return;
    }
    const int width = viewport()->width();
    if (m_headerView)
        m_headerView->setGeometry(0, -m_offset, width, viewHeight(m_headerView));
    if (m_footerView)
        m_footerView->setGeometry(0, m_contentHeight - viewHeight(m_footerView) - m_offset, width,
                                  viewHeight(m_footerView));
    // Taken out while in use (and put back for their capacity), in case a data source or
    // delegate call lays the table out again.
    std::vector<IndexPath> wanted = std::exchange(m_wantedRows, {});
    std::vector<TableViewCell *> left = std::exchange(m_leftCells, {});
    collectWantedRows(wanted, width);

    // Cells that left the view go back to the pool before new ones are asked for, so the
    // data source can reuse them at once. They stay shown until the new rows are in: while
    // scrolling nearly every one comes straight back, and moving a widget costs far less than
    // hiding and showing it again.
    left.clear();
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        // collectWantedRows pushes rows in section, then row, order, which the binary search
        // relies on.
        if (!std::binary_search(wanted.begin(), wanted.end(), it->indexPath)) {
            if (m_swipedRow == it->indexPath)
                hideDeleteButton();
            left.push_back(it->cell);
            // Pooled but not hidden, so the data source can hand it straight back for a new row.
            enqueue(it->cell, false);
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath &indexPath : wanted) {
        TableViewCell *cell = cellForRowAtIndexPath(indexPath);
        const int y = rowTop(indexPath) - m_offset;
        const int height = rowHeightAt(indexPath);
        if (!cell) {
            // When the data source gives no cell, the row stays empty.
            cell = m_dataSource->tableView_cellForRowAtIndexPath(this, indexPath);
            if (!cell)
                continue;
            adopt(cell);
            cell->setShowsSeparator(m_separatorStyle == SeparatorStyle::SingleLine);
            // Selection is set afresh, because a reused cell may still carry its old state.
            cell->setSelected_animated(m_selected == indexPath, false);
            // Inserting at the lower bound keeps m_visibleCells sorted.
            m_visibleCells.insert(findVisible(indexPath), {indexPath, cell});
            cell->setGeometry(0, y, width, height);
            if (m_delegate)
                m_delegate->tableView_willDisplayCell_forRowAtIndexPath(this, cell, indexPath);
            cell->show();
        }
        // Most cells are already in place once the viewport has scrolled its children along.
        const QRect frame(m_swipedRow == indexPath ? -kDeleteButtonWidth : cell->x(), y, width, height);
        if (cell->geometry() != frame)
            cell->setGeometry(frame);
    }
    // Pooled cells that no row took back this pass are hidden now.
    for (TableViewCell *cell : left) {
        if (std::none_of(m_visibleCells.begin(), m_visibleCells.end(),
                         [cell](const VisibleCell &visible) { return visible.cell == cell; }))
            cell->hide();
    }
    // Given back to the members to keep their capacity for the next pass.
    m_wantedRows = std::move(wanted);
    m_leftCells = std::move(left);
    if (m_swipedRow) {
        // The button sits at the right edge of the open row, above its cell.
        m_deleteButton->setGeometry(width - kDeleteButtonWidth, rowTop(*m_swipedRow) - m_offset, kDeleteButtonWidth,
                                    rowHeightAt(*m_swipedRow));
        m_deleteButton->raise();
    }
}

void TableView::collectWantedRows(std::vector<IndexPath> &rows, int width)
{
    const int top = m_offset;
    const int bottom = m_offset + viewport()->height();
    rows.clear();
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[s];
        // Every section header is placed and shown, including those off screen.
        if (section.header) {
            const QRect frame(0, section.top - m_offset, width, section.headerHeight);
            if (section.header->geometry() != frame)
                section.header->setGeometry(frame);
            section.header->show();
        }
        const int rowsTop = section.top + section.headerHeight;
        const int rowsBottom = rowsTop + section.rowTops.back();
        // Sections wholly above or below the viewport add no rows.
        if (rowsBottom <= top || rowsTop >= bottom)
            continue;
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top - rowsTop);
        // The row that contains the top edge. For example, with rowTops {0,44,88,132}, rowsTop 100
        // and top 150, local 50 gives row 1. A top above the rows gives 0.
        int row = qMax(0, int(first - section.rowTops.begin()) - 1);
        for (; row < int(section.rowTops.size()) - 1 && rowsTop + section.rowTops[row] < bottom; ++row)
            rows.push_back({s, row});
    }
}

void TableView::enqueue(TableViewCell *cell, bool hide)
{
    if (hide)
        cell->hide();
    // Reset to x 0, so a swipe offset is not carried into the cell's next use.
    cell->move(0, cell->y());
    // A cell without a reuse identifier is deleted later instead of being pooled.
    if (cell->reuseIdentifier().isEmpty())
        cell->deleteLater();
    else
        m_reusePool[cell->reuseIdentifier()].append(cell);
}

void TableView::adopt(QWidget *view)
{
    if (view && view->parent() != viewport())
        view->setParent(viewport());
}

void TableView::hideDeleteButton()
{
    // Does nothing when no row is open.
    if (!m_swipedRow)
        return;
    if (TableViewCell *cell = cellForRowAtIndexPath(*m_swipedRow))
        cell->move(0, cell->y());
    m_swipedRow.reset();
    m_deleteButton->hide();
}

void TableView::revealDeleteButton(const IndexPath &indexPath)
{
    m_swipedRow = indexPath;
    m_deleteButton->show();
    // layoutCells moves the cell left by the button width and places the button beside it.
    layoutCells();
}

void TableView::settleAfterDrag()
{
    // Animates only when the offset lies outside the allowed range; for example, a pull to -50
    // with a minimum of 0 settles back to 0.
    const int target = clampedOffset(m_offset);
    if (target != m_offset)
        animateOffsetTo(target);
}

int TableView::clampedOffset(int offset) const
{
    return qBound(minimumContentOffset(), offset, maximumContentOffset());
}

int TableView::rowTop(const IndexPath &indexPath) const
{
    // No bounds check: the path must name an existing section and row.
    const Section &section = m_sections[indexPath.section];
    return section.top + section.headerHeight + section.rowTops[indexPath.row];
}

int TableView::rowHeightAt(const IndexPath &indexPath) const
{
    const Section &section = m_sections[indexPath.section];
    // Two consecutive row tops differ by the row's height.
    return section.rowTops[indexPath.row + 1] - section.rowTops[indexPath.row];
}
