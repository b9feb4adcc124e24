/*
 * Follows the application's focus changes. A focused text input inside a scroll area is scrolled
 * into view. When a keyboard height is set, the window's top-level child holding the field is also
 * moved up to clear the keyboard. The moved widget and the total lift are remembered so restore()
 * can lower it when focus leaves text input, goes to another screen, or the manager is disabled.
 */
#include "platform/ui/KeyboardManager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace {

bool isTextInput(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The direct child of the window that holds `w`: the screen that moves as a whole.
QWidget *screenOf(QWidget *w)
{
    QWidget *window = w->window();
    // Gives null if the walk climbs past the top without meeting the window, as when the window
    // itself has focus.
    while (w && w->parentWidget() != window)
        w = w->parentWidget();
    return w;
}

} // namespace

KeyboardManager *KeyboardManager::shareManager()
{
    // Created once, owned by the application and wired to its focus signal on first use.
    static KeyboardManager *manager = [] {
        auto *m = new KeyboardManager;
        m->setParent(qApp);
        QObject::connect(qApp, &QApplication::focusChanged, m, &KeyboardManager::focusChanged);
        return m;
    }();
    return manager;
}

void KeyboardManager::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        restore();
}

void KeyboardManager::restore()
{
    if (m_lifted)
        m_lifted->move(m_lifted->x(), m_lifted->y() + m_liftedBy);
    m_lifted = nullptr;
    m_liftedBy = 0;
}

void KeyboardManager::focusChanged(QWidget *, QWidget *now)
{
    if (!m_enabled)
        return;
    if (!now || !isTextInput(now)) {
        restore();
        return;
    }
    for (QWidget *p = now->parentWidget(); p; p = p->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
            scroll->ensureWidgetVisible(now, 0, kDistanceFromTextField);
            break;
        }
    }
    if (m_keyboardHeight <= 0)
        return;
    QWidget *window = now->window();
    QWidget *screen = screenOf(now);
    if (!screen)
        return;
    if (screen != m_lifted)
        restore();
    const int fieldBottom = now->mapTo(window, QPoint(0, now->height())).y();
    const int limit = window->height() - m_keyboardHeight - kDistanceFromTextField;
    // Worked: a window 600 high with a 260 keyboard gives a limit of 330, so a field bottom at 400
    // lifts by 70. A later field on the same, already lifted screen is measured where it now is,
    // and its lift adds to m_liftedBy. A field already above the limit leaves the screen where it
    // is.
    const int lift = fieldBottom - limit;
    if (lift > 0) {
        screen->move(screen->x(), screen->y() - lift);
        m_lifted = screen;
        m_liftedBy += lift;
    }
}
