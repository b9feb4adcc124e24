#pragma once

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QVariant>
#include <functional>

// Every view animation and main-queue delay passes through one time scale, so tests can run
// them at once (0) or faster (below 1) without the screens knowing.
namespace Animation {
void setTimeScale(double scale);
double timeScale();
// A duration given in seconds, in milliseconds after scaling.
int scaledMs(double seconds);
} // namespace Animation

// One step of a view animation: several properties move together over one duration, then the
// completion runs once. The object deletes itself when done. With a zero (scaled) duration the
// end values are applied and the completion runs before start() returns.
class ViewAnimation : public QParallelAnimationGroup
{
    Q_OBJECT
public:
    // The animation dies with `context` (usually the view that moves).
    ViewAnimation(QObject *context, double seconds, QEasingCurve curve = QEasingCurve::InOutQuad);

    ViewAnimation &animate(QObject *target, const QByteArray &property, const QVariant &to);
    ViewAnimation &animate(QObject *target, const QByteArray &property, const QVariant &from, const QVariant &to);

    void start(std::function<void()> completion = {});
    // Jumps to the end values at once and runs the completion.
    void finish();

private:
    void complete();

    int m_durationMs;
    QEasingCurve m_curve;
    std::function<void()> m_completion;
    bool m_done = false;
};
