/*
 * Schedules work in the thread of a context object, or of the application when none is given, with
 * each delay converted through Animation::scaledMs().
 */
#include "platform/ui/MainQueue.h"

#include "platform/ui/Animation.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
QObject *orApp(QObject *context)
{
    return context ? context : QCoreApplication::instance();
}
} // namespace

void MainQueue::after(double seconds, QObject *context, std::function<void()> work)
{
    QObject *target = orApp(context);
    const int ms = Animation::scaledMs(seconds);
    // A queued call starts the timer in the target's thread, so this works from any thread. With
    // the target as context, the work is dropped if the target is destroyed.
    QMetaObject::invokeMethod(
        target, [target, ms, work = std::move(work)] { QTimer::singleShot(ms, target, work); }, Qt::QueuedConnection);
}

void MainQueue::async(QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(orApp(context), std::move(work), Qt::QueuedConnection);
}

QTimer *MainQueue::repeating(double seconds, QObject *context, std::function<void()> tick)
{
    auto *timer = new QTimer(orApp(context));
    timer->setInterval(Animation::scaledMs(seconds));
    QObject::connect(timer, &QTimer::timeout, orApp(context), std::move(tick));
    timer->start();
    return timer;
}
