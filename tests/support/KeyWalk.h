#pragma once

#include "support/UiTest.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

// Walking a window with the keyboard: which controls Tab reaches, in which order, and the order
// a person reads them in.
namespace KeyWalk {

// Keys go to the active window only.
[[nodiscard]] inline bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The controls of `window` that Tab can reach now: on screen, enabled, taking Tab focus.
inline QList<QWidget *> reachable(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            out.append(w);
    }
    return out;
}

// Top to bottom, and left to right within a row: a control whose middle lies within the height of
// the first one of a row shares that row.
inline QList<QWidget *> visualOrder(QList<QWidget *> widgets, QWidget *window)
{
    const auto frame = [window](QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&](QWidget *a, QWidget *b) { return frame(a).top() < frame(b).top(); });
    QList<QWidget *> ordered;
    for (qsizetype start = 0; start < widgets.size();) {
        const QRect first = frame(widgets.at(start));
        qsizetype end = start + 1;
        while (end < widgets.size() && frame(widgets.at(end)).center().y() <= first.bottom())
            ++end;
        QList<QWidget *> row = widgets.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(),
                         [&](QWidget *a, QWidget *b) { return frame(a).left() < frame(b).left(); });
        ordered += row;
        start = end;
    }
    return ordered;
}

// The controls Tab (or Shift+Tab, `key` Qt::Key_Backtab) visits from `start` until it comes back
// there, `start` first.
inline QList<QWidget *> tabWalk(QWidget *start, Qt::Key key = Qt::Key_Tab)
{
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget *> walked{start};
    for (int step = 0; step < 50; ++step) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        walked.append(now);
    }
    return walked;
}

// The walked controls that lie outside `overlay`.
inline QList<QWidget *> outside(const QList<QWidget *> &walked, const QWidget *overlay)
{
    QList<QWidget *> out;
    for (QWidget *w : walked) {
        if (w != overlay && !overlay->isAncestorOf(w))
            out.append(w);
    }
    return out;
}

// Names the controls for a readable failure message.
inline QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets) {
        QString text = w->property("text").toString();
        if (text.isEmpty())
            text = w->property("placeholderText").toString();
        if (text.isEmpty())
            text = w->accessibleName();
        out.append(QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text));
    }
    return out;
}

// Tab walks every control of the window now on screen, in the order a person reads them.
inline void expectTabWalksInVisualOrder(QWidget *window)
{
    const QList<QWidget *> expected = visualOrder(reachable(window), window);
    ASSERT_FALSE(expected.isEmpty());
    const QList<QWidget *> walked = tabWalk(expected.first());
    EXPECT_EQ(walked, expected) << "walked: " << names(walked).join(", ").toStdString()
                                << "\nseen:   " << names(expected).join(", ").toStdString();
}

} // namespace KeyWalk
