/*
 * Keeps each control's blocks in a hidden Handlers child, found by its object name and keyed by
 * event name. Registering stores the block and, once per name, connects the matching Qt signal to
 * a lambda that calls callActionBlock, which looks the block up only when it fires, so a replaced
 * block takes effect without reconnecting. Removing drops both the block and the connection.
 * Handlers is the connection context and a child of the control, so deleting the control ends its
 * connections too.
 */
#include "core/ui/UIControl_Block.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QLineEdit>
#include <QSpinBox>

namespace UIControl_Block {

namespace {

// Both lookups are linear and match exact values only, so combined flags such as TouchDown |
// TouchUpInside (65) have no name here.
const QList<QPair<quint32, QString>> &names()
{
    static const QList<QPair<quint32, QString>> table = {
        {Event::TouchDown, QStringLiteral("UIControlEventTouchDown")},
        {Event::TouchDownRepeat, QStringLiteral("UIControlEventTouchDownRepeat")},
        {Event::TouchDragInside, QStringLiteral("UIControlEventTouchDragInside")},
        {Event::TouchDragOutside, QStringLiteral("UIControlEventTouchDragOutside")},
        {Event::TouchDragEnter, QStringLiteral("UIControlEventTouchDragEnter")},
        {Event::TouchDragExit, QStringLiteral("UIControlEventTouchDragExit")},
        {Event::TouchUpInside, QStringLiteral("UIControlEventTouchUpInside")},
        {Event::TouchUpOutside, QStringLiteral("UIControlEventTouchUpOutside")},
        {Event::TouchCancel, QStringLiteral("UIControlEventTouchCancel")},
        {Event::AllTouchEvents, QStringLiteral("UIControlEventAllTouchEvents")},
        {Event::ValueChanged, QStringLiteral("UIControlEventValueChanged")},
        {Event::EditingDidBegin, QStringLiteral("UIControlEventEditingDidBegin")},
        {Event::EditingChanged, QStringLiteral("UIControlEventEditingChanged")},
        {Event::EditingDidEnd, QStringLiteral("UIControlEventEditingDidEnd")},
        {Event::EditingDidEndOnExit, QStringLiteral("UIControlEventEditingDidEndOnExit")},
        {Event::AllEditingEvents, QStringLiteral("UIControlEventAllEditingEvents")},
        {Event::ApplicationReserved, QStringLiteral("UIControlEventApplicationReserved")},
        {Event::SystemReserved, QStringLiteral("UIControlEventSystemReserved")},
        {Event::AllEvents, QStringLiteral("UIControlEventAllEvents")},
    };
    return table;
}

// The blocks of one control by event name, and the signal connection behind each.
class Handlers : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, Block> blocks;
    QHash<QString, QMetaObject::Connection> connections;
};

constexpr const char *kHandlersName = "UIControl_Block_handlers";

Handlers *handlers(QWidget *control, bool create)
{
    // Direct children only, so a Handlers belonging to a child widget is never taken for this
    // control's.
    auto *h = control->findChild<Handlers *>(QLatin1String(kHandlersName), Qt::FindDirectChildrenOnly);
    if (!h && create) {
        h = new Handlers(control);
        h->setObjectName(QLatin1String(kHandlersName));
    }
    return h;
}

QMetaObject::Connection connectEvent(QWidget *control, quint32 event, QObject *context)
{
    // The control is captured as a raw pointer; the connection's context is a child of the control
    // and is destroyed along with it.
    auto fire = [control, event] { callActionBlock(control, event); };
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (event == Event::TouchDown)
            return QObject::connect(button, &QAbstractButton::pressed, context, fire);
        if (event == Event::TouchUpInside)
            return QObject::connect(button, &QAbstractButton::clicked, context, fire);
        if (event == Event::ValueChanged)
            return QObject::connect(button, &QAbstractButton::toggled, context, fire);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (event == Event::EditingChanged)
            return QObject::connect(edit, &QLineEdit::textEdited, context, fire);
        if (event == Event::EditingDidEnd)
            return QObject::connect(edit, &QLineEdit::editingFinished, context, fire);
        if (event == Event::EditingDidEndOnExit)
            return QObject::connect(edit, &QLineEdit::returnPressed, context, fire);
    }
    if (event == Event::ValueChanged) {
        if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            return QObject::connect(slider, &QAbstractSlider::valueChanged, context, fire);
        if (auto *spin = qobject_cast<QSpinBox *>(control))
            return QObject::connect(spin, &QSpinBox::valueChanged, context, fire);
        if (auto *date = qobject_cast<QDateTimeEdit *>(control))
            return QObject::connect(date, &QDateTimeEdit::dateTimeChanged, context, fire);
    }
    // For any pair not covered above, an invalid connection is returned and still stored, so only
    // callActionBlock can run that block.
    return {};
}

} // namespace

QString eventName(quint32 event)
{
    for (const auto &entry : names()) {
        if (entry.first == event)
            return entry.second;
    }
    return QStringLiteral("description");
}

quint32 eventWithName(const QString &name)
{
    for (const auto &entry : names()) {
        if (entry.second == name)
            return entry.first;
    }
    return Event::AllEvents;
}

void handleControlEvent_withBlock(QWidget *control, quint32 event, Block block)
{
    Handlers *h = handlers(control, true);
    // Values missing from the table all share the name "description", so such events replace one
    // another's block.
    const QString name = eventName(event);
    h->blocks.insert(name, std::move(block));
    // QHash::insert replaces an earlier block; the signal is connected only for a name not seen
    // before, so repeated calls never fire a block twice.
    if (!h->connections.contains(name))
        h->connections.insert(name, connectEvent(control, event, h));
}

void removeHandlerForEvent(QWidget *control, quint32 event)
{
    Handlers *h = handlers(control, false);
    if (!h)
        return;
    const QString name = eventName(event);
    h->blocks.remove(name);
    // take gives an invalid connection for a name that was never connected, and disconnecting that
    // does nothing.
    QObject::disconnect(h->connections.take(name));
}

void callActionBlock(QWidget *control, quint32 event)
{
    Handlers *h = handlers(control, false);
    if (!h)
        return;
    // A copy of the block is run, so a block that replaces or removes itself stays alive until it
    // returns; an unknown event yields an empty function, which is skipped.
    const Block block = h->blocks.value(eventName(event));
    if (block)
        block(control);
}

} // namespace UIControl_Block
