/*
 * Stores an enum value's key name, or a flag, as a dynamic property that the application's style
 * sheet selects on. Widgets that are already polished are re-polished so the change shows at once.
 * AppTheme is told on every change.
 */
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
    // The key comes from the Q_ENUM_NS metadata: PrimaryButton becomes "PrimaryButton".
    return QLatin1StringView(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// A property the sheet selects on takes a value: the widget is styled again.
void setStyled(QWidget *widget, const char *property, const QVariant &value)
{
    AppTheme::roleTaken();
    widget->setProperty(property, value);
    // A widget not yet polished will read its properties when it is first polished, so no
    // re-polish is needed yet.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

void set(QWidget *widget, Role role)
{
    setStyled(widget, "role", keyOf(role));
}

void set(QWidget *widget, Role role, TextSize size)
{
    // textSize is set without a re-polish because set() then re-polishes once for both properties.
    widget->setProperty("textSize", keyOf(size));
    set(widget, role);
}

void setTextSize(QWidget *widget, TextSize size)
{
    setStyled(widget, "textSize", keyOf(size));
}

void setSelected(QWidget *widget, bool selected)
{
    setStyled(widget, "selected", selected);
}

} // namespace StyleRole
