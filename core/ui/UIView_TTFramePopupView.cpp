/*
 * Slides a panel into a container over a darkened backdrop and back out, keeping its state only in
 * the widget tree: the container, panel and overlay carry view tags, and the dismissed callback
 * lives in a named child object of the container. Presenting tags both views, builds the overlay
 * (a backdrop with a full-size flat button over it), moves the panel into the container and slides
 * it in from outside. A tap on the button, or dismissShownPanel pressing it, runs the dismiss
 * path. That path finds the views again by tag, slides the panel out, parks it, deletes the
 * overlay and then runs and clears the callback.
 */
#include "core/ui/UIView_TTFramePopupView.h"

#include "core/ui/PopupParking.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTPopupView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusTrap.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QPushButton>

namespace UIView_TTFramePopupView {

namespace {

// Holds the dismissed callback with the container it belongs to.
class CallbackHolder : public QObject
{
public:
    using QObject::QObject;
    // Empty until setDismissedCallback stores one; the slide-out completion takes it and clears
    // it.
    std::function<void()> callback;
};

constexpr const char *kHolderName = "tt_frame_popup_callback";
constexpr const char *kBackdropButtonName = "tt_frame_popup_backdrop";

// Looks only at direct children, by object name, so the holder of a container nested inside this
// one is never found. With create false, a container that never had a callback gives null and no
// child is made.
CallbackHolder *holder(QWidget *self, bool create)
{
    auto *h = self->findChild<CallbackHolder *>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
    if (!h && create) {
        h = new CallbackHolder(self);
        h->setObjectName(QLatin1String(kHolderName));
    }
    return h;
}

// The off-screen frame a slide starts or ends at, with the same x and size as the resting frame.
// For SlideBottomTop, y is the panel's height plus the container's, below the container's bottom
// edge: a 100-high panel in a 600-high container starts at y 700. For every other type, y is minus
// the panel's height, just above the top edge.
QRect outside(const QRect &frame, const QWidget *container, int animationType)
{
    if (animationType == SlideBottomTop)
        return QRect(frame.x(), frame.height() + container->height(), frame.width(), frame.height());
    return QRect(frame.x(), -frame.height(), frame.width(), frame.height());
}

} // namespace

// Gives an empty function, without creating the holder, when none was ever set.
std::function<void()> dismissedCallback(QWidget *self)
{
    CallbackHolder *h = holder(self, false);
    return h ? h->callback : std::function<void()>();
}

void setDismissedCallback(QWidget *self, std::function<void()> callback)
{
    holder(self, true)->callback = std::move(callback);
}

void ttPresentFramePopupView_animationType_dismissed(QWidget *self, QWidget *panel, int animationType,
                                                     std::function<void()> dismissed)
{
    // The tags are set before the check below, so a repeated presentation still leaves them in
    // place.
    View::setTag(self, kContainerViewTag);
    View::setTag(panel, kPanelViewTag);
    // A panel already in this container is taken as already presented: nothing is rebuilt, and the
    // earlier dismissed callback stays.
    if (panel->parentWidget() == self)
        return;

    // Read before reparenting, because this is the frame the panel comes to rest at and gets back
    // after sliding out.
    const QRect target = panel->geometry();
    PopupParking::remember(panel, self);
    auto *overlay = new QWidget(self);
    PopupParking::markOverlay(overlay);
    overlay->setGeometry(self->rect());
    View::setTag(overlay, kOverlayViewTag);
    auto *backdrop = new TTPopupView(overlay);
    backdrop->setGeometry(overlay->rect());
    backdrop->setAlpha(kBackdropAlpha);
    // Made after the backdrop, so it lies on top of it and takes every tap on the overlay.
    auto *button = new QPushButton(overlay);
    // The backdrop closes the panel; a screen reader says so.
    button->setAccessibleName(QStringLiteral("关闭"));
    button->setObjectName(QLatin1String(kBackdropButtonName));
    button->setFlat(true);
    StyleRole::set(button, StyleRole::BareButton);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(self->rect());

    overlay->show();
    // The overlay is raised first and the panel after it, so the panel sits above the backdrop.
    overlay->raise();
    panel->setParent(self);
    panel->setGeometry(target);
    panel->show();
    panel->raise();
    FocusTrap::hold(panel, self);

    QPointer<QWidget> container(self);
    // Any type other than SlideBottomTop is taken as SlideTopBottom, both for the slide in and for
    // the tap's slide out.
    const int type = animationType == SlideBottomTop ? SlideBottomTop : SlideTopBottom;
    // The container is the connection's context and is also held weakly, so a tap that arrives
    // after the container has gone does nothing.
    QObject::connect(button, &QPushButton::clicked, self, [container, type] {
        if (!container)
            return;
        if (type == SlideBottomTop)
            ttDismissPopupViewControllerWithAnimationTypeSlideBottomTop(container);
        else
            ttDismissPopupViewControllerWithAnimationTypeSlideTopBottom(container);
    });
    ttSlideViewIn_sourceView_overlayView_withAnimationType(panel, self, overlay, type);
    // Set after the slide starts; it replaces whatever callback an earlier presentation left.
    setDismissedCallback(self, std::move(dismissed));
}

void ttPresentPopupFrameView_animationType(QWidget *self, QWidget *panel, int animationType)
{
    ttPresentFramePopupView_animationType_dismissed(self, panel, animationType, {});
}

void ttSlideViewIn_sourceView_overlayView_withAnimationType(QWidget *panel, QWidget *sourceView, QWidget *,
                                                            int animationType)
{
    // The layout settles first, so the geometry read next is the final resting frame.
    PopupParking::settleLayout(panel);
    const QRect target = panel->geometry();
    auto *anim = new ViewAnimation(panel, kSlideSeconds);
    anim->animate(panel, "geometry", outside(target, sourceView, animationType), target);
    anim->start();
}

void ttDismissPopupViewControllerWithanimationType(QWidget *self, int animationType)
{
    QWidget *panel = View::viewWithTag(self, kPanelViewTag);
    QWidget *overlay = View::viewWithTag(self, kOverlayViewTag);
    // Nothing happens unless an overlay is found and the tagged panel is a child of this
    // container. A second dismiss after the first has completed finds no overlay, because its tag
    // is cleared then.
    if (!panel || !overlay || panel->parentWidget() != self)
        return;
    FocusTrap::release(panel);
    if (animationType == SlideTopBottom || animationType == SlideBottomTop)
        ttSlideViewOut_sourceView_overlayView_withAnimationType(panel, self, overlay, animationType);
}

void ttSlideViewOut_sourceView_overlayView_withAnimationType(QWidget *panel, QWidget *sourceView, QWidget *overlayView,
                                                             int animationType)
{
    // The frame at the start of the slide is restored at its end, so the panel is parked with its
    // resting frame and not the off-screen one.
    const QRect noted = panel->geometry();
    QPointer<QWidget> panelGuard(panel), overlay(overlayView), container(sourceView);
    auto *anim = new ViewAnimation(panel, kSlideSeconds);
    anim->animate(panel, "geometry", noted, outside(noted, sourceView, animationType));
    anim->start([panelGuard, overlay, container, noted] {
        // A panel moved to another parent while it was sliding is left alone.
        if (panelGuard && panelGuard->parentWidget() == container) {
            panelGuard->setGeometry(noted);
            PopupParking::park(panelGuard);
        }
        if (overlay) {
            // The tag is cleared at once, so lookups by tag no longer find the overlay while
            // deleteLater is pending.
            View::setTag(overlay, 0);
            overlay->hide();
            overlay->deleteLater();
        }
        if (!container)
            return;
        // Taken and cleared before it runs, so it runs once. A callback that presents again
        // installs its own callback without having it wiped afterwards.
        std::function<void()> callback = dismissedCallback(container);
        setDismissedCallback(container, {});
        if (callback)
            callback();
    });
}

bool dismissShownPanel(QWidget *window)
{
    QAbstractButton *backdrop = nullptr;
    // Children come in stacking order, so the last one on screen is the one on top.
    for (QWidget *overlay : window->findChildren<QWidget *>()) {
        // Only visible overlays with this tag count, so an overlay hidden by a finished dismiss is
        // skipped.
        if (View::tag(overlay) != kOverlayViewTag || !overlay->isVisible())
            continue;
        if (auto *button = overlay->findChild<QAbstractButton *>(QLatin1String(kBackdropButtonName)))
            backdrop = button;
    }
    if (!backdrop)
        return false;
    // The click goes through the same dismiss connection a tap would.
    backdrop->click();
    return true;
}

void ttDismissPopupViewControllerWithAnimationTypeSlideTopBottom(QWidget *self)
{
    ttDismissPopupViewControllerWithanimationType(self, SlideTopBottom);
}

void ttDismissPopupViewControllerWithAnimationTypeSlideBottomTop(QWidget *self)
{
    ttDismissPopupViewControllerWithanimationType(self, SlideBottomTop);
}

} // namespace UIView_TTFramePopupView
