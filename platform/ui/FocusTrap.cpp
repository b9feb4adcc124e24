#include "platform/ui/FocusTrap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

bool holds(const QWidget *outer, const QWidget *widget)
{
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

bool takesTab(const QWidget *widget, const QWidget *overlay)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(overlay);
}

} // namespace

FocusTrap *FocusTrap::instance()
{
    static FocusTrap *trap = [] {
        auto *t = new FocusTrap;
        t->setParent(qApp);
        qApp->installEventFilter(t);
        return t;
    }();
    return trap;
}

void FocusTrap::hold(QWidget *overlay, QWidget *covered)
{
    if (overlay->isWindow())
        return;
    FocusTrap *trap = instance();
    trap->m_holds.removeIf([](const Hold &h) { return !h.overlay; });
    for (const Hold &h : std::as_const(trap->m_holds)) {
        if (h.overlay == overlay)
            return;
    }
    QWidget *focus = overlay->window()->focusWidget();
    // Focus the overlay took as it showed belongs to the overlay: there is nothing to go back to.
    trap->m_holds.append(Hold{overlay, covered, holds(overlay, focus) ? nullptr : focus, overlay->windowType()});
    // Qt's own focus scope: Tab and Shift+Tab from a control inside a sub-window stay in it.
    overlay->overrideWindowFlags((overlay->windowFlags() & ~Qt::WindowType_Mask) | Qt::SubWindow);
    moveFocusInto(overlay);
}

void FocusTrap::release(QWidget *overlay)
{
    FocusTrap *trap = instance();
    auto found = std::find_if(trap->m_holds.begin(), trap->m_holds.end(),
                              [overlay](const Hold &h) { return h.overlay == overlay; });
    if (found == trap->m_holds.end())
        return;
    const Hold gone = *found;
    trap->m_holds.erase(found);
    overlay->overrideWindowFlags((overlay->windowFlags() & ~Qt::WindowType_Mask) | gone.type);
    QWidget *window = overlay->window();
    QWidget *focus = window->focusWidget();
    // Focus that has left the overlay already stays where it went.
    if (focus && !holds(overlay, focus))
        return;
    QWidget *back = gone.returnTo;
    if (back && back->window() == window && back->isVisible() && back->isEnabled() && !trap->holdCovering(back))
        back->setFocus(Qt::PopupFocusReason);
    else if (QWidget *top = trap->topOverlayIn(window))
        moveFocusInto(top);
}

const FocusTrap::Hold *FocusTrap::holdCovering(const QWidget *widget) const
{
    if (!widget)
        return nullptr;
    for (auto it = m_holds.rbegin(); it != m_holds.rend(); ++it) {
        if (!it->overlay || !it->overlay->isVisible())
            continue;
        if (holds(it->overlay, widget))
            return nullptr;
        if (holds(it->covered, widget))
            return &*it;
    }
    return nullptr;
}

const FocusTrap::Hold *FocusTrap::holdAround(const QWidget *widget) const
{
    for (auto it = m_holds.rbegin(); it != m_holds.rend(); ++it) {
        if (it->overlay && it->overlay->isVisible() && holds(it->overlay, widget))
            return &*it;
    }
    return nullptr;
}

bool FocusTrap::heldBack(const QWidget *receiver, const QKeyEvent *key) const
{
    QWidget *focus = QApplication::focusWidget();
    const Hold *around = focus && focus->window() == receiver->window() ? holdAround(focus) : nullptr;
    // The window lies under nothing: its keys are its own, as the Esc that backs out of the
    // overlay on top is. Only Tab there would take the focus out of the overlay.
    if (receiver->isWindow())
        return around && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
    if (holdCovering(receiver))
        return true;
    // A key that the focused control inside an overlay leaves unanswered travels up no further
    // than the overlay.
    return around && !holds(around->overlay, receiver);
}

QWidget *FocusTrap::topOverlayIn(const QWidget *window) const
{
    for (auto it = m_holds.rbegin(); it != m_holds.rend(); ++it) {
        QWidget *overlay = it->overlay;
        if (overlay && overlay->isVisible() && overlay->window() == window && !holdCovering(overlay))
            return overlay;
    }
    return nullptr;
}

void FocusTrap::moveFocusInto(QWidget *overlay)
{
    if (holds(overlay, overlay->window()->focusWidget()))
        return;
    for (QWidget *w = overlay->nextInFocusChain(); w && w != overlay; w = w->nextInFocusChain()) {
        if (overlay->isAncestorOf(w) && takesTab(w, overlay)) {
            // As Tab would move it: a keyboard user sees where it went.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Nothing inside takes the focus: the overlay holds it, so keys still go nowhere else.
    overlay->setFocus(Qt::OtherFocusReason);
}

void FocusTrap::focusTopOverlay(QPointer<QWidget> window)
{
    if (!window)
        return;
    if (holdCovering(window->focusWidget())) {
        if (QWidget *top = topOverlayIn(window))
            moveFocusInto(top);
    }
}

bool FocusTrap::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return watched->isWidgetType() && heldBack(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn: {
        if (!watched->isWidgetType() || !holdCovering(static_cast<QWidget *>(watched)))
            return false;
        // The program gave the focus to something under an overlay: it goes back up once this
        // change is over, and the control under hears nothing of it.
        QPointer<QWidget> window = static_cast<QWidget *>(watched)->window();
        QMetaObject::invokeMethod(
            this, [this, window] { focusTopOverlay(window); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
