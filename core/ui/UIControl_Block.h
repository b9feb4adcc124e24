#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// Blocks as control actions: a control runs the block stored for an event whenever it sends
// that event; one block per event, a later one replacing the earlier. Events carry the phone
// platform's values and names; a Qt signal stands behind each event a widget can send
// (buttons: touch-down, touch-up-inside, value-changed for checkable ones; line edits: the
// editing events; sliders and spin boxes: value-changed). Other events run only through
// callActionBlock.
namespace UIControl_Block {

using Block = std::function<void(QWidget *control)>;

namespace Event {
constexpr quint32 TouchDown = 1;
constexpr quint32 TouchDownRepeat = 2;
constexpr quint32 TouchDragInside = 4;
constexpr quint32 TouchDragOutside = 8;
constexpr quint32 TouchDragEnter = 16;
constexpr quint32 TouchDragExit = 32;
constexpr quint32 TouchUpInside = 64;
constexpr quint32 TouchUpOutside = 128;
constexpr quint32 TouchCancel = 256;
constexpr quint32 AllTouchEvents = 4095;
constexpr quint32 ValueChanged = 4096;
constexpr quint32 EditingDidBegin = 65536;
constexpr quint32 EditingChanged = 131072;
constexpr quint32 EditingDidEnd = 262144;
constexpr quint32 EditingDidEndOnExit = 524288;
constexpr quint32 AllEditingEvents = 983040;
constexpr quint32 ApplicationReserved = 251658240;
constexpr quint32 SystemReserved = 4026531840u;
constexpr quint32 AllEvents = 4294967295u;
} // namespace Event

void handleControlEvent_withBlock(QWidget *control, quint32 event, Block block);
void removeHandlerForEvent(QWidget *control, quint32 event);
void callActionBlock(QWidget *control, quint32 event);
// "UIControlEventTouchUpInside" and so on; "description" for a value not in the table.
QString eventName(quint32 event);
// The value of a name; AllEvents for a name not in the table.
quint32 eventWithName(const QString &name);

// One action per event, named like the event.
inline void UIControlEventTouchDown(QWidget *c)
{
    callActionBlock(c, Event::TouchDown);
}
inline void UIControlEventTouchDownRepeat(QWidget *c)
{
    callActionBlock(c, Event::TouchDownRepeat);
}
inline void UIControlEventTouchDragInside(QWidget *c)
{
    callActionBlock(c, Event::TouchDragInside);
}
inline void UIControlEventTouchDragOutside(QWidget *c)
{
    callActionBlock(c, Event::TouchDragOutside);
}
inline void UIControlEventTouchDragEnter(QWidget *c)
{
    callActionBlock(c, Event::TouchDragEnter);
}
inline void UIControlEventTouchDragExit(QWidget *c)
{
    callActionBlock(c, Event::TouchDragExit);
}
inline void UIControlEventTouchUpInside(QWidget *c)
{
    callActionBlock(c, Event::TouchUpInside);
}
inline void UIControlEventTouchUpOutside(QWidget *c)
{
    callActionBlock(c, Event::TouchUpOutside);
}
inline void UIControlEventTouchCancel(QWidget *c)
{
    callActionBlock(c, Event::TouchCancel);
}
inline void UIControlEventAllTouchEvents(QWidget *c)
{
    callActionBlock(c, Event::AllTouchEvents);
}
inline void UIControlEventValueChanged(QWidget *c)
{
    callActionBlock(c, Event::ValueChanged);
}
inline void UIControlEventEditingDidBegin(QWidget *c)
{
    callActionBlock(c, Event::EditingDidBegin);
}
inline void UIControlEventEditingChanged(QWidget *c)
{
    callActionBlock(c, Event::EditingChanged);
}
inline void UIControlEventEditingDidEnd(QWidget *c)
{
    callActionBlock(c, Event::EditingDidEnd);
}
inline void UIControlEventEditingDidEndOnExit(QWidget *c)
{
    callActionBlock(c, Event::EditingDidEndOnExit);
}
inline void UIControlEventAllEditingEvents(QWidget *c)
{
    callActionBlock(c, Event::AllEditingEvents);
}
inline void UIControlEventApplicationReserved(QWidget *c)
{
    callActionBlock(c, Event::ApplicationReserved);
}
inline void UIControlEventSystemReserved(QWidget *c)
{
    callActionBlock(c, Event::SystemReserved);
}
inline void UIControlEventAllEvents(QWidget *c)
{
    callActionBlock(c, Event::AllEvents);
}

} // namespace UIControl_Block
