/*
 * Makes Return act as the phone keyboard's Next and Go keys in a form. A Keys object, owned by the
 * form's main button, filters key presses on each field. Return or Enter, alone or with Ctrl,
 * moves focus to the next field in the list that can take it; after the last such field it clicks
 * the main button. Multi-line editors let plain Return through and get Tab set to leave them.
 * setTabOrder chains Qt's tab order pair by pair.
 */
#include "core/ui/FormKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace FormKeys {

namespace {

bool isMultiLine(const QObject *field)
{
    return qobject_cast<const QPlainTextEdit *>(field) || qobject_cast<const QTextEdit *>(field);
}

bool takesFocus(const QWidget *field)
{
    // A hidden, disabled or non-Tab-focusable field is skipped, as Next would skip it.
    return field && field->isVisible() && field->isEnabled() && (field->focusPolicy() & Qt::TabFocus);
}

class Keys : public QObject
{
public:
    // Keys is parented to the button, so it dies with the button. The fields are held by guarded
    // pointers, so a deleted field reads null and takesFocus skips it.
    Keys(const QList<QWidget *> &fields, QAbstractButton *mainButton) : QObject(mainButton)
    {
        for (QWidget *field : fields) {
            m_fields.append(field);
            field->installEventFilter(this);
            if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
                plain->setTabChangesFocus(true);
            else if (auto *rich = qobject_cast<QTextEdit *>(field))
                rich->setTabChangesFocus(true);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The keypad modifier is dropped so that the keypad's Enter counts the same as Return.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool control = modifiers == Qt::ControlModifier;
        if (modifiers != Qt::NoModifier && !control)
            return false;
        if (isMultiLine(watched) && !control)
            return false;
        // An auto-repeated Return is still swallowed but does nothing, so holding the key neither
        // runs through the fields nor clicks again and again.
        if (!key->isAutoRepeat())
            advanceFrom(watched);
        return true;
    }

private:
    void advanceFrom(QObject *field)
    {
        // If a field appears twice, its last place wins. An object not in the list leaves index at
        // −1, so the search starts at the first field.
        qsizetype index = -1;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            if (m_fields.at(i) == field)
                index = i;
        }
        for (qsizetype i = index + 1; i < m_fields.size(); ++i) {
            if (takesFocus(m_fields.at(i))) {
                m_fields.at(i)->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        auto *button = static_cast<QAbstractButton *>(parent());
        // A button out of sight takes no taps, so it takes no keys either.
        if (button->isVisible())
            button->click();
    }

    QList<QPointer<QWidget>> m_fields;
};

} // namespace

void attach(const QList<QWidget *> &fields, QAbstractButton *mainButton)
{
    new Keys(fields, mainButton);
}

void setTabOrder(const QList<QWidget *> &widgets)
{
    // Links each widget to the one before it. A list of fewer than two widgets sets nothing.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}

} // namespace FormKeys
