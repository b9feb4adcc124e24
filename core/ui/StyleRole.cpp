#include "core/ui/StyleRole.h"

#include "core/ui/AppTheme.h"

#include <QMetaEnum>
#include <QStyle>
#include <QWidget>

namespace StyleRole {

namespace {

template <typename Enum>
QString keyOf(Enum value)
{
    return QLatin1StringView(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// A property the sheet selects on has changed: the widget is styled again.
void restyle(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

void set(QWidget *widget, Role role)
{
    AppTheme::roleTaken();
    widget->setProperty("role", keyOf(role));
    restyle(widget);
}

void set(QWidget *widget, Role role, TextSize size)
{
    widget->setProperty("textSize", keyOf(size));
    set(widget, role);
}

void setTextSize(QWidget *widget, TextSize size)
{
    AppTheme::roleTaken();
    widget->setProperty("textSize", keyOf(size));
    restyle(widget);
}

void setSelected(QWidget *widget, bool selected)
{
    AppTheme::roleTaken();
    widget->setProperty("selected", selected);
    restyle(widget);
}

} // namespace StyleRole
