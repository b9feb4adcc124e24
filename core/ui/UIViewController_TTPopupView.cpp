/*
 * Presents a widget as a popup over the root view controller's view: an Overlay filling that view,
 * a TTPopupView backdrop inside it, and the popup moved into it, each marked with a tag so that
 * later calls can find them. Presenting either fades and bounces the popup in or slides it in from
 * an edge; dismissing finds the overlay and popup by tag, releases the focus trap, animates them
 * out and only then removes the views. PopupParking records the popup's home before the move and
 * takes it back on removal. shownPopupView and cancelShownPopup find the top popup and press its
 * cancel button.
 */
#include "core/ui/UIViewController_TTPopupView.h"

#include "core/ui/PopupParking.h"
#include "core/ui/TTPopupView.h"
#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusTrap.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QPointer>

namespace UIViewController_TTPopupView {

namespace {

// Swallows every press that misses the popup, so taps on the dimmed area do nothing.
class Overlay : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The empty handlers leave each event accepted, so it does not propagate to the source view
    // below.
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
};

QRect centredFrame(const QWidget *popup, const QWidget *source)
{
    const QSize size = popup->size();
    // The overlay and the source share coordinates: a 300x249 popup on a 375x667 view lands at
    // (37, 209).
    return QRect((source->width() - size.width()) / 2, (source->height() - size.height()) / 2, size.width(),
                 size.height());
}

void scaleStep(QPointer<QWidget> popup, double seconds, qreal toScale, std::function<void()> next)
{
    // If the popup is destroyed mid-bounce, the chain ends here.
    if (!popup)
        return;
    auto *anim = new ViewAnimation(popup, seconds);
    anim->animate(View::effect(popup), "scale", View::scale(popup), toScale);
    anim->start(std::move(next));
}

// Takes the popup and its overlay off the top view; the popup goes back to where it was kept.
void removeViews(QPointer<QWidget> popup, QPointer<QWidget> overlay)
{
    // Only a popup still inside this overlay is parked; one that was moved elsewhere in the
    // meantime is left alone.
    if (popup && popup->parentWidget() == overlay) {
        popup->setGraphicsEffect(nullptr);
        PopupParking::park(popup);
    }
    if (overlay) {
        // The tag is cleared at once because deleteLater is deferred, and until then a lookup by
        // tag would still find this overlay.
        View::setTag(overlay, 0);
        overlay->hide();
        overlay->deleteLater();
    }
}

} // namespace

QWidget *topView(ViewController *self)
{
    return self->rootAncestor()->view();
}

void presentPopupView_animationType(ViewController *self, QWidget *popupView, int animationType)
{
    QWidget *source = topView(self);
    View::setTag(source, kSourceViewTag);
    View::setTag(popupView, kPopupViewTag);
    QWidget *current = popupView->parentWidget();
    // A popup that is already in an overlay on this view is showing, so a second present call does
    // nothing.
    if (current && View::tag(current) == kOverlayViewTag && current->parentWidget() == source)
        return;

    // Recorded before the reparent below, while the popup still has its old parent.
    PopupParking::remember(popupView, source);
    auto *overlay = new Overlay(source);
    PopupParking::markOverlay(overlay);
    overlay->setGeometry(source->rect());
    View::setTag(overlay, kOverlayViewTag);
    auto *backdrop = new TTPopupView(overlay);
    backdrop->setGeometry(overlay->rect());
    View::setTag(backdrop, kBackgroundViewTag);
    // The backdrop and the popup start invisible, so nothing flashes before the animation runs.
    backdrop->setAlpha(0.0);

    View::setAlpha(popupView, 0.0);
    popupView->setParent(overlay);
    popupView->show();
    popupView->raise();
    overlay->show();
    overlay->raise();
    FocusTrap::hold(popupView, source);

    // Types from SlideBottomTop to SlideBottomBottom slide; any other value fades.
    if (animationType >= SlideBottomTop && animationType <= SlideBottomBottom)
        slideViewIn_sourceView_overlayView_withAnimationType(popupView, source, overlay, animationType);
    else
        fadeViewIn_sourceView_overlayView(popupView, source, overlay);
}

void presentPopupViewController_animationType(ViewController *self, ViewController *popupController, int animationType)
{
    presentPopupView_animationType(self, popupController->view(), animationType);
}

void fadeViewIn_sourceView_overlayView(QWidget *popupView, QWidget *sourceView, QWidget *overlayView)
{
    auto *backdrop = static_cast<TTPopupView *>(View::viewWithTag(overlayView, kBackgroundViewTag));
    // The popup is centred only after settleLayout, so its frame uses the size that call leaves.
    PopupParking::settleLayout(popupView);
    popupView->setGeometry(centredFrame(popupView, sourceView));
    View::setAlpha(popupView, 0.0);
    View::setScale(popupView, 0.3);

    QPointer<QWidget> popup(popupView);
    auto *appear = new ViewAnimation(popupView, 0.2);
    appear->animate(backdrop, "alpha", backdrop->alpha(), kBackdropAlpha);
    appear->animate(View::effect(popupView), "opacity", 0.0, 1.0);
    // Over 0.2 s the popup grows from 0.3 to 1.1 while fading in, overshooting before the bounce.
    appear->animate(View::effect(popupView), "scale", 0.3, 1.1);
    // Then the bounce: 0.13 s to 0.9 (bounceOutAnimationStopped), 0.13 s to 1.0 (bounceInAnimationStopped).
    appear->start([popup] {
        scaleStep(popup, 0.13, 0.9, [popup] {
            scaleStep(popup, 0.13, 1.0, [popup] {
                if (popup) {
                    // Once the popup has settled, full alpha is set and the idle effect is
                    // dropped.
                    View::setAlpha(popup, 1.0);
                    View::dropIdleEffect(popup);
                }
            });
        });
    });
}

void slideViewIn_sourceView_overlayView_withAnimationType(QWidget *popupView, QWidget *sourceView, QWidget *overlayView,
                                                          int animationType)
{
    auto *backdrop = static_cast<TTPopupView *>(View::viewWithTag(overlayView, kBackgroundViewTag));
    PopupParking::settleLayout(popupView);
    const QRect target = centredFrame(popupView, sourceView);
    // SlideRightLeft starts just past the right edge and every other type just below the bottom: a
    // target y of 209 on a 667-high view starts at y 667.
    const QRect start = animationType == SlideRightLeft ? target.translated(sourceView->width() - target.x(), 0)
                                                        : target.translated(0, sourceView->height() - target.y());
    // Only the geometry moves, so the popup is fully opaque from the start.
    View::setAlpha(popupView, 1.0);
    View::dropIdleEffect(popupView);
    auto *anim = new ViewAnimation(popupView, 0.35, QEasingCurve::InQuad);
    anim->animate(backdrop, "alpha", backdrop->alpha(), 1.0);
    anim->animate(popupView, "geometry", start, target);
    anim->start();
}

void dismissPopupViewControllerWithanimationType(ViewController *self, int animationType)
{
    QWidget *source = topView(self);
    QWidget *popup = nullptr;
    QWidget *overlay = View::viewWithTag(source, kOverlayViewTag);
    if (overlay)
        popup = View::viewWithTag(overlay, kPopupViewTag);
    // Without a shown popup there is nothing to dismiss.
    if (!popup || !overlay)
        return;
    // Focus is freed before the exit animation, not after it.
    FocusTrap::release(popup);
    if (animationType >= SlideBottomTop && animationType <= SlideBottomBottom)
        slideViewOut_sourceView_overlayView_withAnimationType(popup, source, overlay, animationType);
    else
        fadeViewOut_sourceView_overlayView(popup, source, overlay);
}

void fadeViewOut_sourceView_overlayView(QWidget *popupView, QWidget *, QWidget *overlayView)
{
    auto *backdrop = View::viewWithTag(overlayView, kBackgroundViewTag);
    QPointer<QWidget> popup(popupView), overlay(overlayView);
    auto *anim = new ViewAnimation(overlayView, 0.35);
    anim->animate(backdrop, "alpha", backdrop->property("alpha"), 0.0);
    anim->animate(View::effect(popupView), "opacity", View::alpha(popupView), 0.0);
    // The QPointers let the callback cope with either view being destroyed during the 0.35 s.
    anim->start([popup, overlay] { removeViews(popup, overlay); });
}

void slideViewOut_sourceView_overlayView_withAnimationType(QWidget *popupView, QWidget *sourceView,
                                                           QWidget *overlayView, int animationType)
{
    auto *backdrop = View::viewWithTag(overlayView, kBackgroundViewTag);
    const QRect from = popupView->geometry();
    QRect to = from;
    // SlideBottomTop leaves upward, so a 249-high popup ends at top -249; SlideBottomBottom leaves
    // past the bottom; any other type leaves to the left.
    if (animationType == SlideBottomTop)
        to.moveTop(-from.height());
    else if (animationType == SlideBottomBottom)
        to.moveTop(sourceView->height());
    else
        to.moveLeft(-from.width());
    QPointer<QWidget> popup(popupView), overlay(overlayView);
    auto *anim = new ViewAnimation(overlayView, 0.35, QEasingCurve::InQuad);
    anim->animate(backdrop, "alpha", backdrop->property("alpha"), 0.0);
    anim->animate(popupView, "geometry", from, to);
    anim->start([popup, overlay] { removeViews(popup, overlay); });
}

QWidget *shownPopupView(QWidget *window)
{
    QWidget *shown = nullptr;
    // Children come in stacking order, so the last one on screen is the one on top.
    for (QWidget *overlay : window->findChildren<QWidget *>()) {
        if (View::tag(overlay) != kOverlayViewTag || !overlay->isVisible())
            continue;
        for (QObject *child : overlay->children()) {
            auto *popup = qobject_cast<QWidget *>(child);
            // The last popup-tagged child of the last visible overlay wins.
            if (popup && View::tag(popup) == kPopupViewTag)
                shown = popup;
        }
    }
    return shown;
}

bool cancelShownPopup(QWidget *window)
{
    QWidget *popup = shownPopupView(window);
    if (!popup)
        return false;
    for (QAbstractButton *button : popup->findChildren<QAbstractButton *>()) {
        // The first visible, enabled button titled kCancelTitle is clicked, which runs the popup's
        // own cancel path.
        if (button->text() == kCancelTitle && button->isVisible() && button->isEnabled()) {
            button->click();
            break;
        }
    }
    // Returns true whenever a popup is shown, even if no cancel button was found.
    return true;
}

void dismissPopupViewControllerWithanimationTypeSlideBottomTop(ViewController *self)
{
    dismissPopupViewControllerWithanimationType(self, SlideBottomTop);
}

void dismissPopupViewControllerWithanimationTypeSlideRightLeft(ViewController *self)
{
    dismissPopupViewControllerWithanimationType(self, SlideRightLeft);
}

void dismissPopupViewControllerWithanimationTypeSlideBottomBottom(ViewController *self)
{
    dismissPopupViewControllerWithanimationType(self, SlideBottomBottom);
}

void dismissPopupViewControllerWithanimationTypeFade(ViewController *self)
{
    dismissPopupViewControllerWithanimationType(self, Fade);
}

} // namespace UIViewController_TTPopupView
