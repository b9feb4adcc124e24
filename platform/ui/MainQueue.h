#pragma once

#include <QObject>
#include <functional>

class QTimer;

// Deferred work on the main thread. Delays pass through the animation time scale (tests run
// them fast), and work bound to a context object is dropped when the context is destroyed,
// so a closed screen is never called back.
namespace MainQueue {
// Runs `work` after `seconds`; callable from any thread.
void after(double seconds, QObject *context, std::function<void()> work);
// Runs `work` on the next turn of the main event loop; callable from any thread.
void async(QObject *context, std::function<void()> work);
// A started timer that runs `tick` every `seconds` until stopped or deleted; owned by `context`.
QTimer *repeating(double seconds, QObject *context, std::function<void()> tick);
} // namespace MainQueue
