#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class TableViewCell;

// A vertically scrolling list of sectioned rows. Only rows that intersect the visible area
// have cell widgets; a cell that scrolls away goes to a pool by its reuse identifier and is
// handed out again by dequeueReusableCellWithIdentifier, so the number of cell widgets depends
// on the view's height, not on the number of rows. Every child of the viewport scrolls with
// the content.
//
// Mouse drags stand in for touches: a vertical drag scrolls (past the top it pulls the content
// down, as the refresh control expects), a leftward drag on an editable row reveals its delete
// button, and a press released without moving selects the row. The wheel scrolls too.
class TableView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class SeparatorStyle { None, SingleLine };

    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    // Neither is owned; both must outlive the table or be reset first.
    void setDataSource(TableViewDataSource *dataSource);
    void setDelegate(TableViewDelegate *delegate);

    void setRowHeight(int height);
    void setSeparatorStyle(SeparatorStyle style);
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // Owned by the table; each replaces (and deletes) the previous one. Their height is the one
    // they were resized to, else their size hint; an empty widget takes no room.
    void setTableHeaderView(QWidget *view);
    void setTableFooterView(QWidget *view);

    // With a factory, dequeue never comes back empty for that identifier.
    void registerCellFactory(const QString &identifier, std::function<TableViewCell *()> factory);
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    // Asks the data source and delegate again for everything; the selection is cleared. The
    // offset stays, except that it never ends past the last row.
    void reloadData();
    // The data source has already dropped these rows; the rows below move up.
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths);

    // In row order.
    QList<TableViewCell *> visibleCells() const;
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPoint &viewportPoint) const;
    // In content coordinates (0 is the top of the table header).
    QRect rectForRowAtIndexPath(const IndexPath &indexPath) const;
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const IndexPath &indexPath);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

    // The content's top edge sits at -contentOffset() in the viewport; negative while pulled
    // down or while a top inset is shown. Animated moves follow the animation time scale.
    int contentOffset() const { return m_offset; }
    void setContentOffset(int offset, bool animated = false);
    int contentHeight() const { return m_contentHeight; }
    // Extra room above and below the content, used by the refresh and load-more controls.
    void setContentInsets(int top, int bottom);
    int contentInsetTop() const { return m_insetTop; }
    int contentInsetBottom() const { return m_insetBottom; }
    int minimumContentOffset() const { return -m_insetTop; }
    int maximumContentOffset() const;
    bool isDragging() const { return m_gesture == Gesture::Scrolling; }

    // The row whose delete button shows, if any.
    std::optional<IndexPath> swipedRow() const { return m_swipedRow; }
    QPushButton *deleteButton() const { return m_deleteButton; }

signals:
    void contentOffsetChanged(int offset);
    void contentHeightChanged(int height);
    // The user moved the content by drag or wheel (not the settling that follows a drag).
    void userScrolled(int offset);
    void draggingEnded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Gesture { None, Scrolling, Swiping, Swallowed };
    struct Section
    {
        int top = 0;
        int headerHeight = 0;
        QPointer<QWidget> header;
        std::vector<int> rowTops; // relative to the section's first row, one extra at the end
    };
    struct VisibleCell
    {
        IndexPath indexPath;
        TableViewCell *cell;
    };

    void rebuildLayout();
    void applyOffset(int offset, bool byUser);
    void layoutCells();
    // The rows that intersect the viewport, in order; places the section headers on the way.
    void collectWantedRows(std::vector<IndexPath> &rows, int width);
    std::vector<VisibleCell>::const_iterator findVisible(const IndexPath &indexPath) const;
    // Into the reuse pool (a cell without a reuse identifier is deleted); hidden unless the
    // caller hides what is not reused itself.
    void enqueue(TableViewCell *cell, bool hide = true);
    void adopt(QWidget *view);
    void hideDeleteButton();
    void revealDeleteButton(const IndexPath &indexPath);
    void settleAfterDrag();
    void animateOffsetTo(int offset);
    int clampedOffset(int offset) const;
    int rowTop(const IndexPath &indexPath) const;
    int rowHeightAt(const IndexPath &indexPath) const;

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    int m_rowHeight = PhoneLook::kRowHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    bool m_scrollEnabled = true;
    bool m_needsReload = true;
    QPointer<QWidget> m_headerView;
    QPointer<QWidget> m_footerView;

    std::vector<Section> m_sections;
    int m_contentHeight = 0;
    int m_offset = 0;
    int m_insetTop = 0;
    int m_insetBottom = 0;
    QVariantAnimation m_offsetAnimation;

    // Sorted by index path. It and the two scratch lists below keep their capacity, so a
    // scroll step allocates nothing.
    std::vector<VisibleCell> m_visibleCells;
    std::vector<IndexPath> m_wantedRows;
    std::vector<TableViewCell *> m_leftCells;
    QHash<QString, QList<TableViewCell *>> m_reusePool;
    QHash<QString, std::function<TableViewCell *()>> m_factories;
    std::optional<IndexPath> m_selected;

    Gesture m_gesture = Gesture::None;
    QPoint m_pressPos;
    int m_pressOffset = 0;
    std::optional<IndexPath> m_pressedRow;
    std::optional<IndexPath> m_swipedRow;
    QPushButton *m_deleteButton = nullptr;
};
