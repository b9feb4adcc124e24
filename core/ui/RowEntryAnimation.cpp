#include "core/ui/RowEntryAnimation.h"

#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

void RowEntryAnimation::willDisplay(TableViewCell *cell, int row)
{
    if (m_shownRows.contains(row) || m_shownRows.size() >= kAnimatedRows)
        return;
    m_shownRows.insert(row);

    auto *effect = new AlphaScaleEffect(cell);
    effect->setOpacity(0);
    cell->setGraphicsEffect(effect);
    QPointer<TableViewCell> target(cell);
    QPointer<AlphaScaleEffect> fading(effect);
    MainQueue::after(row * m_staggerSeconds, cell, [target, fading] {
        if (!target || !fading)
            return;
        const QPoint end = target->pos();
        auto *animation = new ViewAnimation(target, kEntrySeconds, QEasingCurve::OutCubic);
        animation->animate(target, "pos", end - QPoint(target->width(), 0), end).animate(fading, "opacity", 0.0, 1.0);
        animation->start([target] {
            if (target)
                target->setGraphicsEffect(nullptr);
        });
    });
}
