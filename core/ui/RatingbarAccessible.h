#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class TTRatingbar;

// What a screen reader hears of a rating bar: a slider named by its owner whose value is the
// number of lit stars, from none to all, and which an enabled bar lets it set.
class RatingbarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit RatingbarAccessible(TTRatingbar *bar);

    // Makes every rating bar speak through this class, once.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TTRatingbar *bar() const;
};
