/*
 * Keeps a strip of triggerDistance() height just above the table's first row, inside the table's
 * viewport, and moves it with the content offset. It follows the pull through contentOffsetChanged
 * and draggingEnded: from Idle to Triggered while dragged past the distance, then from Triggered
 * to Refreshing on release. While refreshing, the table's top inset equals the distance, which
 * keeps the strip in view until endRefreshing() returns to Idle.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/TableView.h"

#include <QEvent>

#include <QLabel>

// As a viewport child, the strip is moved along with the cells by the viewport's scroll.
RefreshControl::RefreshControl(TableView *tableView)
    : QWidget(tableView->viewport()), m_table(tableView), m_titleLabel(new QLabel(this)),
      m_spinner(new ActivityIndicatorView(ActivityIndicatorView::Style::Gray, this))
{
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    PhoneSheet::set(m_titleLabel, PhoneSheet::RefreshTitle);
    PhoneSheet::install(this);
    connect(m_table, &TableView::contentOffsetChanged, this, [this](int offset) {
        // The geometry is updated before the state, so the strip is already in place when
        // stateChanged is emitted.
        followContent();
        contentMoved(offset);
    });
    connect(m_table, &TableView::draggingEnded, this, &RefreshControl::draggingEnded);
    // Only viewport resizes are of interest; they change the strip's width.
    m_table->viewport()->installEventFilter(this);
    followContent();
    show();
}

bool RefreshControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        followContent();
    return QWidget::eventFilter(watched, event);
}

void RefreshControl::setTitle(const QString &title)
{
    for (State state : {State::Idle, State::Triggered, State::Refreshing})
        m_titles.insert(state, title);
    // A state with no title gets an empty string from the hash.
    m_titleLabel->setText(this->title());
}

void RefreshControl::setTitle(const QString &title, State state)
{
    m_titles.insert(state, title);
    m_titleLabel->setText(this->title());
}

QString RefreshControl::title() const
{
    return m_titles.value(m_state);
}

void RefreshControl::triggerRefresh()
{
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    // Only a table at or above its top is scrolled to reveal the strip; a table scrolled down into
    // its rows stays where it is.
    if (m_table->contentOffset() <= 0)
        m_table->setContentOffset(-triggerDistance(), true);
    emit refreshRequested();
}

void RefreshControl::endRefreshing()
{
    if (m_state != State::Refreshing)
        return;
    setState(State::Idle);
    // Not scrolled back while the finger still holds the content; the release settles it instead.
    if (m_table->contentOffset() < 0 && !m_table->isDragging())
        m_table->setContentOffset(0, true);
}

void RefreshControl::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    // The top inset is the distance only while refreshing; the bottom inset is kept as it is.
    m_table->setContentInsets(state == State::Refreshing ? triggerDistance() : 0, m_table->contentInsetBottom());
    m_titleLabel->setText(title());
    if (state == State::Refreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    emit stateChanged(state);
}

void RefreshControl::followContent()
{
    const int width = m_table->viewport()->width();
    // With offset 0 the strip spans -d..0 (d being triggerDistance()), just above the viewport; at
    // offset -d it spans 0..d and is fully in view.
    setGeometry(0, -triggerDistance() - m_table->contentOffset(), width, triggerDistance());
    m_titleLabel->setGeometry(0, 0, width, triggerDistance());
    // The spinner sits 80 px left of centre, beside a centred title, and is centred vertically.
    m_spinner->move(width / 2 - 80, (triggerDistance() - m_spinner->height()) / 2);
}

void RefreshControl::contentMoved(int offset)
{
    // Only a finger drag moves between Idle and Triggered, so an animated settle through the
    // distance changes nothing. Pushing back above the distance before release returns the state
    // to Idle.
    if (m_state == State::Refreshing || !m_table->isDragging())
        return;
    setState(offset <= -triggerDistance() ? State::Triggered : State::Idle);
}

void RefreshControl::draggingEnded()
{
    if (m_state != State::Triggered)
        return;
    setState(State::Refreshing);
    emit refreshRequested();
}
