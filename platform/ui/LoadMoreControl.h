#pragma once

#include "platform/ui/PhoneLook.h"

#include <QWidget>

class ActivityIndicatorView;
class TableView;

// Load-more below a TableView's content. While active, scrolling so that the end of the
// content comes into view starts loading: the spinner turns and loadMoreRequested() is
// emitted once; the owner ends it with endLoading(), after which the next arrival at the end
// triggers again.
class LoadMoreControl : public QWidget
{
    Q_OBJECT
public:
    enum class State { Idle, Loading };

    explicit LoadMoreControl(TableView *tableView);

    static constexpr int controlHeight() { return PhoneLook::kLoadMoreHeight; }

    // Inactive controls take no room and never trigger.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    State state() const { return m_state; }
    void endLoading();

signals:
    void loadMoreRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followContent();
    void userScrolled(int offset);

    TableView *m_table;
    bool m_active = true;
    State m_state = State::Idle;
    ActivityIndicatorView *m_spinner;
};
