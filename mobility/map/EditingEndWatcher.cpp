/*
 * Watches one line edit through an event filter and its textEdited signal: focus-in or typing
 * marks editing under way, and focus-out or finish() ends it, calling the callback once for each
 * editing.
 */
#include "mobility/map/EditingEndWatcher.h"

#include <QEvent>

EditingEndWatcher::EditingEndWatcher(QLineEdit *field, std::function<void(QLineEdit *)> ended)
    : QObject(field), m_field(field), m_ended(std::move(ended))
{
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, [this] { m_editing = true; });
}

void EditingEndWatcher::finish()
{
    // Without editing under way, a second focus-out or finish() calls nothing.
    if (!m_editing)
        return;
    m_editing = false;
    m_ended(m_field);
}

bool EditingEndWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn)
            m_editing = true;
        else if (event->type() == QEvent::FocusOut)
            finish();
    }
    return QObject::eventFilter(watched, event);
}
