/*
 * Registers one factory with QAccessible that builds a RatingbarAccessible for each TTRatingbar.
 * The interface presents the bar as a slider and also answers as the value interface, reading and
 * writing the bar's lit stars.
 */
#include "core/ui/RatingbarAccessible.h"

#include "core/ui/TTRatingbar.h"

namespace {

QAccessibleInterface *forRatingbar(const QString &, QObject *object)
{
    auto *bar = qobject_cast<TTRatingbar *>(object);
    // Any other object gets null, leaving it to other factories.
    return bar ? new RatingbarAccessible(bar) : nullptr;
}

} // namespace

RatingbarAccessible::RatingbarAccessible(TTRatingbar *bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

void RatingbarAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(forRatingbar);
        return true;
    }();
    Q_UNUSED(installed)
}

TTRatingbar *RatingbarAccessible::bar() const
{
    return static_cast<TTRatingbar *>(widget());
}

void *RatingbarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The value interface is this same object, so casting `this` is enough.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString RatingbarAccessible::text(QAccessible::Text kind) const
{
    // The spoken value is the lit-star count followed by a fixed suffix.
    if (kind == QAccessible::Value)
        return QStringLiteral("%1星").arg(bar()->litStars());
    return QAccessibleWidget::text(kind);
}

QVariant RatingbarAccessible::currentValue() const
{
    return bar()->litStars();
}

void RatingbarAccessible::setCurrentValue(const QVariant &value)
{
    // A disabled bar ignores the request. A value that is not a number converts to 0.
    if (bar()->isEnabled())
        bar()->setLitStars(value.toInt());
}

QVariant RatingbarAccessible::maximumValue() const
{
    return bar()->numStarts();
}

QVariant RatingbarAccessible::minimumValue() const
{
    return 0;
}

QVariant RatingbarAccessible::minimumStepSize() const
{
    return 1;
}
