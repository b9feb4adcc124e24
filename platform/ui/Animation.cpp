/*
 * Keeps one process-wide time scale that every scaled duration goes through, and runs groups of
 * property animations whose completion runs once. A ViewAnimation is built with a context and a
 * duration, given steps through animate(), then started; either the group's finished signal or
 * finish() ends in complete(), which marks it done, schedules its deletion and runs the
 * completion.
 */
#include "platform/ui/Animation.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <cmath>

namespace {
double g_timeScale = 1.0;
}

void Animation::setTimeScale(double scale)
{
    // Negative scales become 0, so a scaled duration is never negative.
    g_timeScale = scale < 0 ? 0 : scale;
}

double Animation::timeScale()
{
    return g_timeScale;
}

int Animation::scaledMs(double seconds)
{
    // Rounded to the nearest millisecond: 0.2 s at scale 0.5 gives 100 ms, and at scale 0 every
    // duration is 0.
    return int(std::lround(seconds * 1000.0 * g_timeScale));
}

ViewAnimation::ViewAnimation(QObject *context, double seconds, QEasingCurve curve)
    : QParallelAnimationGroup(context), m_durationMs(Animation::scaledMs(seconds)), m_curve(curve)
{
    // A natural end reaches complete() here; m_done keeps it from running the completion a second
    // time after finish().
    connect(this, &QAbstractAnimation::finished, this, &ViewAnimation::complete);
}

ViewAnimation &ViewAnimation::animate(QObject *target, const QByteArray &property, const QVariant &to)
{
    return animate(target, property, target->property(property.constData()), to);
}

ViewAnimation &ViewAnimation::animate(QObject *target, const QByteArray &property, const QVariant &from,
                                      const QVariant &to)
{
    auto *step = new QPropertyAnimation(target, property, this);
    step->setStartValue(from);
    step->setEndValue(to);
    step->setDuration(m_durationMs);
    step->setEasingCurve(m_curve);
    // The target takes the start value at once, so it does not show its old value before the group
    // runs.
    target->setProperty(property.constData(), from);
    return *this;
}

void ViewAnimation::start(std::function<void()> completion)
{
    m_completion = std::move(completion);
    // A zero duration or no steps: end values are applied and the completion runs before this
    // returns.
    if (m_durationMs <= 0 || animationCount() == 0) {
        finish();
        return;
    }
    QParallelAnimationGroup::start();
}

void ViewAnimation::finish()
{
    if (m_done)
        return;
    stop();
    for (int i = 0; i < animationCount(); ++i) {
        auto *step = static_cast<QPropertyAnimation *>(animationAt(i));
        // Targets already destroyed are skipped.
        if (step->targetObject())
            step->targetObject()->setProperty(step->propertyName().constData(), step->endValue());
    }
    complete();
}

void ViewAnimation::complete()
{
    if (m_done)
        return;
    m_done = true;
    // The completion is moved out before it runs, and deleteLater() only acts back in the event
    // loop, so this object is still alive while the completion runs.
    auto completion = std::move(m_completion);
    deleteLater();
    if (completion)
        completion();
}
