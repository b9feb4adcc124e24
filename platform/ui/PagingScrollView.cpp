/*
 * Turns left-button drags into horizontal scrolling and animates the scroll offset to a whole
 * page, emitting didEndDecelerating when the animation ends. A press ends any settling and records
 * the point and offset, a move sets the offset from the pointer's travel, and a release picks the
 * page.
 */
#include "platform/ui/PagingScrollView.h"

#include "platform/ui/Animation.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

PagingScrollView::PagingScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
}

int PagingScrollView::contentOffsetX() const
{
    return horizontalScrollBar()->value();
}

int PagingScrollView::pageCount() const
{
    const int width = viewport()->width();
    // Example: content 800 wide in a 320-wide viewport gives (800 + 319) / 320 = 3 pages. With no
    // content or a zero width there is 1 page.
    return widget() && width > 0 ? std::max(1, (widget()->width() + width - 1) / width) : 1;
}

void PagingScrollView::setCurrentPage(int page)
{
    settleOn(page);
}

void PagingScrollView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons keep the scroll area's own handling.
    if (event->button() != Qt::LeftButton) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    if (m_settle)
        m_settle->finish();
    m_dragging = true;
    m_pressPoint = event->position().toPoint();
    m_pressOffset = contentOffsetX();
    event->accept();
}

void PagingScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    // No bounce: the content stops at its ends.
    horizontalScrollBar()->setValue(m_pressOffset - (event->position().toPoint().x() - m_pressPoint.x()));
    event->accept();
}

void PagingScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    const int width = std::max(1, viewport()->width());
    // Rounds to the nearest page. Example: width 320 and press offset 300 give (300 + 160) / 320 =
    // 1.
    const int startPage = (m_pressOffset + width / 2) / width;
    const int moved = event->position().toPoint().x() - m_pressPoint.x();
    int page = startPage;
    // With width 320 the threshold is 53: a drag 60 to the left goes to the next page.
    if (moved <= -width / 6)
        page = startPage + 1;
    else if (moved >= width / 6)
        page = startPage - 1;
    settleOn(page);
    event->accept();
}

void PagingScrollView::settleOn(int page)
{
    // Clamped so the offset never goes past either end. Example: page 2 of a 320-wide viewport
    // targets offset 640.
    page = std::clamp(page, 0, pageCount() - 1);
    const int target = page * viewport()->width();
    auto *settle = new ViewAnimation(this, kSettleSeconds, QEasingCurve::OutCubic);
    settle->animate(horizontalScrollBar(), "value", contentOffsetX(), target);
    m_settle = settle;
    settle->start([this] { emit didEndDecelerating(); });
}
