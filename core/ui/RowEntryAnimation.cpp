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

    // The slide is drawn, not moved: the table alone places its rows, and may move this one
    // (a refresh settling, a scroll) while it slides in.
    auto *effect = new AlphaScaleEffect(cell);
    effect->setOpacity(0);
    effect->setTranslateX(-cell->width());
    cell->setGraphicsEffect(effect);
    QPointer<TableViewCell> target(cell);
    QPointer<AlphaScaleEffect> sliding(effect);
    MainQueue::after(row * m_staggerSeconds, cell, [target, sliding] {
        if (!target || !sliding)
            return;
        auto *animation = new ViewAnimation(target, kEntrySeconds, QEasingCurve::OutCubic);
        animation->animate(sliding, "translateX", -qreal(target->width()), 0.0).animate(sliding, "opacity", 0.0, 1.0);
        animation->start([target] {
            if (target)
                target->setGraphicsEffect(nullptr);
        });
    });
}
