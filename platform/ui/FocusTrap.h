#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

// The keyboard while an overlay is up over part of a window (a centred popup, a notice or action
// sheet, a sliding panel, the open drawer): the focus moves into the overlay, Tab and Shift+Tab go
// round its own controls only, and no key reaches a widget of the part it covers. When the
// overlay goes, the focus goes back to the control that had it before. Overlays stack: the one
// shown last holds the keys, also over the overlays under it. Every kind of overlay holds the
// keyboard here while it is up.
class FocusTrap : public QObject
{
    Q_OBJECT
public:
    // `overlay` is up over `covered` (the view under it, which may hold the overlay itself). A
    // second hold of the same overlay changes nothing; a window of its own needs none.
    static void hold(QWidget *overlay, QWidget *covered);
    // `overlay` is going: its keys go back to what lies under it.
    static void release(QWidget *overlay);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Hold
    {
        QPointer<QWidget> overlay;
        QPointer<QWidget> covered;
        // The control that had the focus when the overlay came.
        QPointer<QWidget> returnTo;
        Qt::WindowType type;
    };

    FocusTrap() = default;
    static FocusTrap *instance();
    // The hold whose overlay lies over `widget`, or null.
    const Hold *holdCovering(const QWidget *widget) const;
    // The hold of the overlay shown last that holds `widget`, or null.
    const Hold *holdAround(const QWidget *widget) const;
    // Whether `key`, delivered to `receiver`, stops before it.
    bool heldBack(const QWidget *receiver, const QKeyEvent *key) const;
    // The overlay shown last in `window` that nothing covers.
    QWidget *topOverlayIn(const QWidget *window) const;
    // To the overlay's first control in the Tab order, or to the overlay when none takes it.
    static void moveFocusInto(QWidget *overlay);
    // Back up from under an overlay to the top one.
    void focusTopOverlay(QPointer<QWidget> window);

    QList<Hold> m_holds;
};
