/*
 * Sits in the table's viewport just below the content and reserves its height as the bottom inset
 * while active. Offset, content-height and viewport-resize changes move it through
 * followContent(). User scrolls go to userScrolled(), which starts loading once the content's end
 * is in view.
 */
#include "platform/ui/LoadMoreControl.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableView.h"

#include <QEvent>

LoadMoreControl::LoadMoreControl(TableView *tableView)
    : QWidget(tableView->viewport()), m_table(tableView),
      m_spinner(new ActivityIndicatorView(ActivityIndicatorView::Style::Gray, this))
{
    connect(m_table, &TableView::contentOffsetChanged, this, &LoadMoreControl::followContent);
    connect(m_table, &TableView::contentHeightChanged, this, &LoadMoreControl::followContent);
    connect(m_table, &TableView::userScrolled, this, &LoadMoreControl::userScrolled);
    m_table->setContentInsets(m_table->contentInsetTop(), controlHeight());
    m_table->viewport()->installEventFilter(this);
    followContent();
    show();
}

bool LoadMoreControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        followContent();
    return QWidget::eventFilter(watched, event);
}

void LoadMoreControl::setActive(bool active)
{
    m_active = active;
    setVisible(active);
    m_table->setContentInsets(m_table->contentInsetTop(), active ? controlHeight() : 0);
    if (!active)
        endLoading();
}

void LoadMoreControl::endLoading()
{
    m_state = State::Idle;
    m_spinner->stopAnimating();
}

void LoadMoreControl::followContent()
{
    const int width = m_table->viewport()->width();
    // y is where the content ends in viewport coordinates: content 1000 high scrolled to 700 puts
    // the control at 300.
    setGeometry(0, m_table->contentHeight() - m_table->contentOffset(), width, controlHeight());
    m_spinner->move((width - m_spinner->width()) / 2, (controlHeight() - m_spinner->height()) / 2);
}

void LoadMoreControl::userScrolled(int offset)
{
    if (!m_active || m_state == State::Loading)
        return;
    // Triggers only once the viewport reaches the content's end: with a 500-high viewport over
    // 1000 of content, offset 500 does.
    if (offset + m_table->viewport()->height() < m_table->contentHeight())
        return;
    m_state = State::Loading;
    m_spinner->startAnimating();
    emit loadMoreRequested();
}
