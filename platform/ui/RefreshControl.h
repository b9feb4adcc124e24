#pragma once

#include "platform/ui/PhoneLook.h"

#include <QHash>
#include <QWidget>

class ActivityIndicatorView;
class QLabel;
class TableView;

// Pull-to-refresh above a TableView's content. Dragging the content down by triggerDistance()
// or more arms it; letting go then starts a refresh: the control stays in view with its
// spinner and refreshRequested() is emitted once. The owner ends it with endRefreshing().
class RefreshControl : public QWidget
{
    Q_OBJECT
public:
    enum class State { Idle, Triggered, Refreshing };

    explicit RefreshControl(TableView *tableView);

    static constexpr int triggerDistance() { return PhoneLook::kRefreshHeight; }

    State state() const { return m_state; }
    // The title shown in a state; setTitle(title) sets it for every state.
    void setTitle(const QString &title);
    void setTitle(const QString &title, State state);
    QString title() const;

    // Starts a refresh by code: the same as a pull released past the trigger distance.
    void triggerRefresh();
    void endRefreshing();

signals:
    void stateChanged(RefreshControl::State state);
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(State state);
    void followContent();
    void contentMoved(int offset);
    void draggingEnded();

    TableView *m_table;
    State m_state = State::Idle;
    QHash<State, QString> m_titles;
    QLabel *m_titleLabel;
    ActivityIndicatorView *m_spinner;
};
