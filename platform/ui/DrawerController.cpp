/*
 * Runs the side drawer. loadView builds a container that holds the left panel's view, with a
 * centre container on top; the centre container carries an edge shadow beside it and a shield that
 * catches touches while the drawer is open. Every open and close goes through slideTo, which sets
 * m_open first, then handles appearance transitions and the focus trap, and moves the centre
 * container either at once or with a ViewAnimation on its position. An application-wide event
 * filter follows one left-button press at a time inside the drawer's view. It decides at press
 * time whether the press may become a drag, moves the centre while the drag lasts, and settles the
 * drawer open or closed on release.
 */
#include "platform/ui/DrawerController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/FocusTrap.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ScreenSize.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Covers the centre while the drawer is open, so taps on it close the drawer instead of
// reaching the screen underneath.
class Shield : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Accepting the press and release stops them travelling up to the centre's parents. The
    // drawer's application filter still sees them first, and closes the drawer on the release when
    // a tap is allowed.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

// The soft shadow the centre casts on the drawer along its left edge, so the two read as two
// layers. It follows the centre as it moves and lets every touch through.
class EdgeShadow : public QWidget
{
public:
    // The shadow is parented to the centre's parent, not to the centre, so it can sit just left of
    // the centre, outside the centre's own rectangle.
    explicit EdgeShadow(QWidget *center) : QWidget(center->parentWidget()), m_center(center)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The filter on the centre lets the strip follow every move and resize of the centre,
        // including each step of a slide or drag.
        center->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returns false so the centre still handles its own move and resize events.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follow();
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The gradient runs from fully transparent at the strip's left end to the shadow alpha at
        // the edge that touches the centre.
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, Color::fromRGB(PhoneLook::kBlack, 0));
        gradient.setColorAt(1, Color::fromRGB(PhoneLook::kBlack, PhoneLook::kDrawerShadowAlpha));
        painter.fillRect(rect(), gradient);
    }

private:
    void follow()
    {
        const QRect c = m_center->geometry();
        // The strip is kDrawerShadowWidth wide and ends exactly where the centre begins. For
        // example, with the centre at x 120 and a width w, the strip spans 120 − w to 120.
        setGeometry(c.x() - PhoneLook::kDrawerShadowWidth, c.y(), PhoneLook::kDrawerShadowWidth, c.height());
        // At x 0 (closed) the strip would lie off the left edge, so it is hidden.
        setVisible(c.x() > 0);
        // Stacking under the centre keeps the shadow from covering the centre when the two
        // overlap.
        stackUnder(m_center);
    }

    QWidget *m_center;
};

bool isInside(const QWidget *w, const QWidget *ancestor)
{
    // True for the widget itself or any of its descendants; a null on either side gives false.
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}

} // namespace

DrawerController::DrawerController(ViewController *center, ViewController *left, QObject *parent)
    : ViewController(parent), m_center(center), m_left(left)
{
    if (center)
        addChildViewController(center);
    if (left)
        addChildViewController(left);
}

DrawerController::~DrawerController()
{
    // Removes the application filter that loadView installs.
    qApp->removeEventFilter(this);
}

void DrawerController::loadView()
{
    auto *view = new ContainerView([this] { layoutViews(); });
    view->resize(ScreenSize::size());
    setView(view);
    if (m_left) {
        // The left view is parented before the centre container is created, so the centre
        // container, as the later child, stacks above it.
        m_left->view()->setParent(view);
        m_left->view()->hide();
    }
    m_centerContainer = new QWidget(view);
    new EdgeShadow(m_centerContainer);
    // The shield lives in the centre container. embedCenter raises it above the centre's own view,
    // and it stays hidden until slideTo opens the drawer.
    m_shield = new Shield(m_centerContainer);
    m_shield->hide();
    embedCenter();
    layoutViews();
    // Application-wide, so presses on any widget inside the drawer's view reach eventFilter before
    // that widget handles them.
    qApp->installEventFilter(this);
}

void DrawerController::embedCenter()
{
    if (!m_center)
        return;
    QWidget *centerView = m_center->view();
    centerView->setParent(m_centerContainer);
    centerView->setGeometry(m_centerContainer->rect());
    centerView->show();
    // Without the raise, the newly parented centre view would lie above the shield and take the
    // taps meant to close the drawer.
    m_shield->raise();
}

void DrawerController::layoutViews()
{
    QWidget *container = view();
    // While closed, the current x is kept rather than 0, so a relayout during a drag or a closing
    // slide does not make the centre jump.
    const int offset = m_open ? m_maxWidth : centerOffset();
    m_centerContainer->setGeometry(offset, 0, container->width(), container->height());
    // Only an already loaded centre view is touched, so layout never forces the centre to load its
    // view.
    if (m_center && m_center->isViewLoaded())
        m_center->view()->setGeometry(m_centerContainer->rect());
    m_shield->setGeometry(m_centerContainer->rect());
    if (m_left)
        m_left->view()->setGeometry(0, 0, m_maxWidth, container->height());
}

QList<ViewController *> DrawerController::childViewControllersForAppearance() const
{
    QList<ViewController *> out;
    if (m_center)
        out.append(m_center);
    // The left panel takes part in appearance only while the drawer is open.
    if (m_left && m_open)
        out.append(m_left);
    return out;
}

void DrawerController::setMaximumLeftDrawerWidth(int width)
{
    m_maxWidth = width;
    // Before the view loads, the width is only stored; loadView's layout uses it later.
    if (isViewLoaded())
        layoutViews();
}

void DrawerController::setCustomGestureFilter(std::function<bool(QWidget *, QPoint)> filter)
{
    m_customFilter = std::move(filter);
}

int DrawerController::centerOffset() const
{
    return m_centerContainer ? m_centerContainer->x() : 0;
}

void DrawerController::setCenterViewController(ViewController *center, bool withCloseAnimation,
                                               std::function<void(bool)> completion)
{
    // A null or unchanged centre does nothing, and completion is not called.
    if (!center || center == m_center)
        return;
    ViewController *old = m_center;
    // Read before the old centre is removed, so both the old and the new centre get matching
    // transitions.
    const bool onScreen = isOnScreen();
    if (old) {
        if (onScreen) {
            // The old centre disappears at once, without animation, before it is detached and
            // deleted later.
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        old->removeFromParentViewController();
        old->deleteLater();
    }
    m_center = center;
    addChildViewController(center);
    // If the view is not loaded yet, loadView embeds the new centre when it builds the view.
    if (isViewLoaded())
        embedCenter();
    if (onScreen) {
        center->beginAppearanceTransition(true, false);
        center->endAppearanceTransition();
    }
    // An open drawer shuts over the new centre and passes completion on. Otherwise completion runs
    // at once with true.
    if (m_open)
        closeDrawer(withCloseAnimation, std::move(completion));
    else if (completion)
        completion(true);
}

void DrawerController::toggleLeftDrawer(bool animated, std::function<void(bool)> completion)
{
    if (m_open)
        closeDrawer(animated, std::move(completion));
    else
        openLeftDrawer(animated, std::move(completion));
}

void DrawerController::openLeftDrawer(bool animated, std::function<void(bool)> completion)
{
    slideTo(true, animated, std::move(completion));
}

void DrawerController::closeDrawer(bool animated, std::function<void(bool)> completion)
{
    slideTo(false, animated, std::move(completion));
}

void DrawerController::setOffset(int offset)
{
    m_centerContainer->move(offset, 0);
    // The left view shows only while the centre is moved right; at offset 0 it is hidden.
    if (m_left)
        m_left->view()->setVisible(offset > 0);
}

void DrawerController::slideTo(bool open, bool animated, std::function<void(bool)> completion)
{
    // This call comes before m_shield and m_centerContainer are used; only loadView sets those
    // pointers.
    view();
    // A slide still running is brought to its end before the new one starts, so two animations
    // never drive the position at once.
    if (m_slide)
        m_slide->finish();
    const bool changes = open != m_open;
    m_open = open;
    // The shield changes state at once. While a close animation runs, taps on the centre already
    // pass through.
    m_shield->setVisible(open);
    if (m_left) {
        // The left view must be visible during the slide. If the slide ends at 0, setOffset hides
        // it again.
        m_left->view()->show();
        if (changes && isOnScreen())
            m_left->beginAppearanceTransition(open, animated);
        // The open drawer covers the centre: the keys stay in the drawer until it closes.
        if (changes && open)
            FocusTrap::hold(m_left->view(), m_centerContainer);
        else if (changes)
            FocusTrap::release(m_left->view());
    }
    const int target = open ? m_maxWidth : 0;
    // The guard makes done do nothing, and skip completion, if the controller is deleted before
    // the animation ends.
    QPointer<DrawerController> self(this);
    auto done = [self, open, completion] {
        if (!self)
            return;
        // The end position uses m_maxWidth as it is when the slide ends.
        self->setOffset(open ? self->m_maxWidth : 0);
        if (self->m_left)
            self->m_left->endAppearanceTransition();
        if (completion)
            completion(true);
    };
    if (!animated) {
        done();
        return;
    }
    auto *anim = new ViewAnimation(m_centerContainer, kSlideSeconds, QEasingCurve::OutCubic);
    // Animates from wherever the centre is now. For example, a drag released at x 100 with width
    // 280 closes by moving from 100 to 0.
    anim->animate(m_centerContainer, "pos", m_centerContainer->pos(), QPoint(target, 0));
    // Kept so that a later slide or a new drag can finish this animation.
    m_slide = anim;
    anim->start(done);
}

DrawerController::Region DrawerController::regionAt(QWidget *target, QPoint point) const
{
    // Order matters: the drawer panel is checked first, then anything outside the centre gives
    // None, then the navigation bar, then the bezel strip.
    if (m_left && m_left->isViewLoaded() && isInside(target, m_left->view()))
        return Region::Drawer;
    if (!isInside(target, m_centerContainer))
        return Region::None;
    // The point is in the drawer view's coordinates. Subtracting the container position gives the
    // point within the centre.
    const QPoint inCenter = point - m_centerContainer->pos();
    if (auto *nav = qobject_cast<NavigationController *>(m_center.data())) {
        NavigationBar *bar = nav->navigationBar();
        if (bar->isVisible() && bar->geometry().contains(bar->parentWidget()->mapFrom(m_centerContainer, inCenter)))
            return Region::NavigationBar;
    }
    // For example, with the centre at 280, a press at view x 295 gives a centre x of 15, below
    // kBezelWidth (20), so it is Bezel.
    if (inCenter.x() < kBezelWidth)
        return Region::Bezel;
    return Region::Center;
}

bool DrawerController::dragAllowed(Region region, QWidget *target, QPoint point) const
{
    // The custom filter counts only together with the custom bit of the mask in use.
    const bool custom = m_customFilter && m_customFilter(target, point);
    if (!m_open) {
        switch (region) {
        case Region::NavigationBar:
            // While closed, a drag on the navigation bar is also allowed by the whole-centre bit,
            // and a bezel drag by either the bezel bit or the whole-centre bit.
            return (m_openMask & OpenPanningNavigationBar) || (m_openMask & OpenPanningCenterView)
                   || (custom && (m_openMask & OpenCustom));
        case Region::Bezel:
            return (m_openMask & (OpenBezelPanningCenterView | OpenPanningCenterView))
                   || (custom && (m_openMask & OpenCustom));
        case Region::Center:
            return (m_openMask & OpenPanningCenterView) || (custom && (m_openMask & OpenCustom));
        default:
            return false;
        }
    }
    switch (region) {
    case Region::NavigationBar:
        // While open, a drag on the navigation bar ignores the custom filter.
        return m_closeMask & (ClosePanningNavigationBar | ClosePanningCenterView);
    case Region::Bezel:
    case Region::Center:
        return (m_closeMask & (ClosePanningCenterView | CloseBezelPanningCenterView))
               || (custom && (m_closeMask & CloseCustom));
    case Region::Drawer:
        return m_closeMask & ClosePanningDrawerView;
    default:
        return false;
    }
}

bool DrawerController::tapAllowed(Region region) const
{
    // Taps only close; a closed drawer, the Drawer region and None never act on a tap.
    if (!m_open)
        return false;
    if (region == Region::NavigationBar)
        return m_closeMask & CloseTapNavigationBar;
    return (region == Region::Center || region == Region::Bezel) && (m_closeMask & CloseTapCenterView);
}

bool DrawerController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    // Only events for widgets inside the drawer's loaded, visible view are followed.
    if (!target || !isViewLoaded() || !view()->isVisible() || !view()->isAncestorOf(target))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Converted from global coordinates so that press, moves and regions all share the drawer
    // view's frame.
    const QPoint point = view()->mapFromGlobal(mouse->globalPosition().toPoint());

    if (type == QEvent::MouseButtonPress) {
        // A press nobody accepts travels up to the parents as copies with the same timestamp.
        if (mouse->button() != Qt::LeftButton || (m_pressTarget && mouse->timestamp() == m_pressTimestamp))
            return false;
        // Press state is recorded, and false is returned so the press still reaches its widget
        // normally.
        m_pressTimestamp = mouse->timestamp();
        m_pressTarget = target;
        m_pressPoint = point;
        m_pressOffset = centerOffset();
        m_pressRegion = regionAt(target, point);
        // Decided once per press: a mask change during the press has no effect on it.
        m_pressCandidate = dragAllowed(m_pressRegion, target, point);
        m_dragging = false;
        return false;
    }
    // Only events for the pressed widget count. This also covers the period after a release, when
    // m_pressTarget is null.
    if (target != m_pressTarget)
        return false;

    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton) || !m_pressCandidate)
            return false;
        const QPoint delta = point - m_pressPoint;
        if (!m_dragging) {
            // A drag needs at least 8 px of horizontal travel and more horizontal than vertical
            // movement. For example, a delta of (9,5) starts a drag, while (9,12) or (7,0) waits
            // for later moves.
            if (qAbs(delta.x()) < kDragThreshold || qAbs(delta.x()) < qAbs(delta.y()))
                return false;
            m_dragging = true;
            // Ends any slide still running so the animation does not fight the finger.
            if (m_slide)
                m_slide->finish();
            // The widget under the press lets go without a click.
            if (target != m_shield) {
                // A release far outside any widget means a button under the press sees no click.
                QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-10000, -10000), QPointF(-10000, -10000),
                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                // While the fake release is sent, m_pressTarget is cleared so this filter ignores
                // it at the target check instead of treating it as the end of the drag.
                m_pressTarget = nullptr;
                QCoreApplication::sendEvent(target, &cancel);
                m_pressTarget = target;
            }
            if (m_left)
                m_left->view()->show();
        }
        // The offset is clamped to the allowed range. For example, a press at offset 0 with delta
        // 350 and width 280 gives 280, and a negative result gives 0. Returning true keeps the
        // widget under the press from seeing the drag.
        setOffset(qBound(0, m_pressOffset + delta.x(), m_maxWidth));
        return true;
    }

    // Release.
    const bool wasDragging = m_dragging;
    m_dragging = false;
    m_pressTarget = nullptr;
    if (wasDragging) {
        // Settles by half the width. With 280, an offset of 141 opens and 140 closes. The release
        // is consumed.
        slideTo(centerOffset() > m_maxWidth / 2, true, {});
        return true;
    }
    // A tap on the shield closes the drawer with animation; the release still goes on to the
    // shield.
    if (target == m_shield && tapAllowed(m_pressRegion))
        closeDrawer(true);
    return false;
}
