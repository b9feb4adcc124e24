/*
 * Animates a modal screen coming and going. A flip hands both widgets to FlipView. A slide moves
 * the presented widget's geometry between its own frame and the same frame one height lower.
 * Without animation, or on dismissal with no widget, done runs at once.
 */
#include "platform/ui/ModalTransition.h"

#include "platform/ui/Animation.h"
#include "platform/ui/FlipView.h"

namespace {

// Turns `from` away and `to` in, as pictures on a flip view over their parent; the views
// themselves stay as they are.
void flip(QWidget *from, QWidget *to, std::function<void()> done)
{
    // Hosted by the incoming widget's parent, else the outgoing one's.
    QWidget *host = to ? to->parentWidget() : from ? from->parentWidget() : nullptr;
    FlipView::flip(from, to, host, ModalTransition::kFlipHalfSeconds, std::move(done));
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
    // Starts one frame height below, so the screen rises from the bottom edge into its current
    // place.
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
    // The reverse of present: from its place to one height below, easing in.
    anim->animate(dismissed, "geometry", frame, frame.translated(0, frame.height()));
    anim->start(std::move(done));
}
