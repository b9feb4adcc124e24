#pragma once

#include "platform/ui/Animation.h"
#include "platform/ui/MainQueue.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

// Taps and drags the way a finger would: the event goes to the topmost widget under the
// point, so overlays that cover a view really do take its touches.
namespace UiTest {

inline QWidget *widgetAt(QWidget *root, QPoint point)
{
    QWidget *hit = root->childAt(point);
    return hit ? hit : root;
}

inline QWidget *tap(QWidget *root, QPoint point)
{
    QWidget *hit = widgetAt(root, point);
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(root, point));
    return hit;
}

// Press at `from`, move in steps to `to`, release there; every event goes to the pressed widget.
inline void drag(QWidget *root, QPoint from, QPoint to, int steps = 8)
{
    QWidget *hit = widgetAt(root, from);
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(root, from));
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        QTest::mouseMove(hit, hit->mapFrom(root, p), 5);
    }
    QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(root, to));
}

// Runs `check` once `seconds` of animation time have passed, counted as the animations and
// main-queue delays count it (through the time scale). The check runs inside the event that
// marks that moment, so work due later cannot have run yet even on a busy machine. False when
// that moment never came.
[[nodiscard]] inline bool atAnimationTime(double seconds, const std::function<void()> &check = {})
{
    bool reached = false;
    QObject context;
    MainQueue::after(seconds, &context, [&] {
        if (check)
            check();
        reached = true;
    });
    return QTest::qWaitFor([&] { return reached; }, 10000 + Animation::scaledMs(seconds));
}

// Lets `seconds` of animation time pass.
[[nodiscard]] inline bool waitAnimationTime(double seconds)
{
    return atAnimationTime(seconds);
}

// The marker a check that something did not happen waits for: the work queued on the main
// queue before it has run, and so have the delays already due (every delay, while animations
// run at once).
[[nodiscard]] inline bool queuedWorkDone()
{
    return atAnimationTime(0);
}

// Every button a person sees in the window with nothing that says what it does (neither text
// nor accessible name), each described by its class, place and nearest named ancestor.
inline QStringList unnamedButtons(QWidget *window)
{
    QStringList unnamed;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || !button->accessibleName().trimmed().isEmpty()
            || !button->text().trimmed().isEmpty())
            continue;
        QString where;
        for (QObject *up = button->parent(); up && where.isEmpty(); up = up->parent())
            where = up->objectName();
        const QPoint at = button->mapTo(window, QPoint(0, 0));
        unnamed.append(
            QStringLiteral("%1 at (%2, %3) in %4")
                .arg(QString::fromLatin1(button->metaObject()->className()))
                .arg(at.x())
                .arg(at.y())
                .arg(where.isEmpty() ? QString::fromLatin1(button->parentWidget()->metaObject()->className()) : where));
    }
    return unnamed;
}

// Runs animations and delays at once for the test's lifetime.
class InstantAnimations : public ::testing::Test
{
protected:
    void SetUp() override { Animation::setTimeScale(0.0); }
    void TearDown() override { Animation::setTimeScale(1.0); }
};

// What the label shows is its text cut to its width with "…" (the text must not fit).
inline void expectElided(QLabel *label)
{
    const QString full = label->text();
    const QString cut = label->fontMetrics().elidedText(full, Qt::ElideRight, label->contentsRect().width());
    ASSERT_NE(cut, full) << "the text fits its label: " << full.toStdString();
    const QImage shown = label->grab().toImage();
    label->setText(cut);
    const QImage expected = label->grab().toImage();
    label->setText(full);
    EXPECT_EQ(shown, expected) << full.toStdString();
}

} // namespace UiTest
