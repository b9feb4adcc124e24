#include "platform/ui/ModalTransition.h"

#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace {

// Squeezes `from` to nothing, then opens `to` from nothing.
void flip(QWidget *from, QWidget *to, std::function<void()> done)
{
    QPointer<QWidget> fromGuard(from), toGuard(to);
    if (to)
        View::effect(to)->setScaleX(0.0);
    // The turned-away view stays squeezed until the other has opened, then is restored.
    auto finish = [fromGuard, toGuard, done] {
        for (QWidget *w : {fromGuard.data(), toGuard.data()}) {
            if (w) {
                View::effect(w)->setScaleX(1.0);
                View::dropIdleEffect(w);
            }
        }
        done();
    };
    auto second = [toGuard, finish] {
        if (!toGuard) {
            finish();
            return;
        }
        auto *anim = new ViewAnimation(toGuard, ModalTransition::kFlipHalfSeconds, QEasingCurve::OutQuad);
        anim->animate(View::effect(toGuard), "scaleX", 0.0, 1.0);
        anim->start(finish);
    };
    if (!from) {
        second();
        return;
    }
    auto *anim = new ViewAnimation(from, ModalTransition::kFlipHalfSeconds, QEasingCurve::InQuad);
    anim->animate(View::effect(from), "scaleX", 1.0, 0.0);
    anim->start(second);
}

} // namespace

void ModalTransition::present(QWidget *presented, QWidget *presenter, ViewController::ModalTransitionStyle style,
                              bool animated, std::function<void()> done)
{
    const QRect frame = presented->geometry();
    if (!animated) {
        done();
        return;
    }
    if (style == ViewController::ModalTransitionStyle::FlipHorizontal) {
        flip(presenter, presented, std::move(done));
        return;
    }
    auto *anim = new ViewAnimation(presented, kSlideSeconds, QEasingCurve::OutCubic);
    anim->animate(presented, "geometry", frame.translated(0, frame.height()), frame);
    anim->start(std::move(done));
}

void ModalTransition::dismiss(QWidget *dismissed, QWidget *presenter, ViewController::ModalTransitionStyle style,
                              bool animated, std::function<void()> done)
{
    if (!animated || !dismissed) {
        done();
        return;
    }
    if (style == ViewController::ModalTransitionStyle::FlipHorizontal) {
        if (presenter)
            View::effect(presenter)->setScaleX(0.0);
        flip(dismissed, presenter, std::move(done));
        return;
    }
    const QRect frame = dismissed->geometry();
    auto *anim = new ViewAnimation(dismissed, kSlideSeconds, QEasingCurve::InCubic);
    anim->animate(dismissed, "geometry", frame, frame.translated(0, frame.height()));
    anim->start(std::move(done));
}
