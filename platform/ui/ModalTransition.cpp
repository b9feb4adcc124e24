#include "platform/ui/ModalTransition.h"

#include "platform/ui/Animation.h"
#include "platform/ui/FlipView.h"

#include <QPointer>

namespace {

// Squeezes `from` to nothing, then opens `to` from nothing, as pictures on a flip view over
// their parent; the views themselves stay as they are.
void flip(QWidget *from, QWidget *to, std::function<void()> done)
{
    QWidget *host = to ? to->parentWidget() : from ? from->parentWidget() : nullptr;
    if (!host || Animation::scaledMs(ModalTransition::kFlipHalfSeconds) <= 0) {
        done();
        return;
    }
    auto *view = new FlipView(from, to, host);
    QPointer<FlipView> guard(view);
    auto second = [guard, done] {
        if (!guard) {
            done();
            return;
        }
        auto *anim = new ViewAnimation(guard, ModalTransition::kFlipHalfSeconds, QEasingCurve::OutQuad);
        anim->animate(guard, "toScaleX", 0.0, 1.0);
        anim->start([guard, done] {
            // The animation that calls this belongs to the flip view: it goes afterwards.
            if (guard) {
                guard->hide();
                guard->deleteLater();
            }
            done();
        });
    };
    if (!from) {
        second();
        return;
    }
    auto *anim = new ViewAnimation(view, ModalTransition::kFlipHalfSeconds, QEasingCurve::InQuad);
    anim->animate(view, "fromScaleX", 1.0, 0.0);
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
        flip(dismissed, presenter, std::move(done));
        return;
    }
    const QRect frame = dismissed->geometry();
    auto *anim = new ViewAnimation(dismissed, kSlideSeconds, QEasingCurve::InCubic);
    anim->animate(dismissed, "geometry", frame, frame.translated(0, frame.height()));
    anim->start(std::move(done));
}
