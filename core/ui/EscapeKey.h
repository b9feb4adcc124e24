#pragma once

#include <QObject>

class Window;

// The desktop's Esc key in the application's window, standing in for the phone's cancel taps and
// back gestures. One press closes the topmost notice or action sheet by its cancel button, else
// the topmost centred popup by its "取消", else the topmost sliding panel as a tap on its backdrop
// would; with none of these shown it closes an open drawer, else it does what the top screen's
// back item does. A held key does not repeat it.
class EscapeKey : public QObject
{
    Q_OBJECT
public:
    // Listens to the keys of every window of the application, once.
    static void install();
    // What one press does in `window`; false when it found nothing to do.
    static bool press(Window *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EscapeKey() = default;
};
