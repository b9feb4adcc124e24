#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>

class ViewAnimation;

// A horizontal scroll view that pages: a drag moves the content with the pointer, and on
// release the content settles on a whole page (the next or previous one after a swipe of a
// sixth of the width or more), then didEndDecelerating() is emitted. Taps on the content's
// own buttons are not taken.
class PagingScrollView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr double kSettleSeconds = 0.3;

    explicit PagingScrollView(QWidget *parent = nullptr);

    int contentOffsetX() const;
    // Moves to a page at once, as a finished swipe would end.
    void setCurrentPage(int page);

signals:
    void didEndDecelerating();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int pageCount() const;
    void settleOn(int page);

    bool m_dragging = false;
    QPoint m_pressPoint;
    int m_pressOffset = 0;
    QPointer<ViewAnimation> m_settle;
};
