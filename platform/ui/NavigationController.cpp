/*
 * Keeps a stack of screens as guarded pointers and embeds the top screen's view in a container
 * between a navigation bar and an optional toolbar. Push and pop first end any running slide, then
 * change the stack, embed the new top and refresh both bars from it. They then hand off to
 * transition, which runs the appearance hooks and hides the old view. Screens popped from the
 * middle of the stack are discarded at once; the screen that was on top is discarded after its
 * slide ends. The container is given layoutViews as its layout callback, and layoutViews sizes
 * every view from frameForViewController.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/Toolbar.h"

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent) : ViewController(parent)
{
    // A null root leaves the stack empty. Otherwise the root is adopted and watched, but its view
    // is only embedded once the stack's own view loads.
    if (rootViewController) {
        m_stack.append(rootViewController);
        addChildViewController(rootViewController);
        watch(rootViewController);
    }
}

void NavigationController::loadView()
{
    // The bar and toolbar are made before embed and updateBars, which both use them; the toolbar
    // starts hidden to match m_toolbarHidden's initial true.
    auto *view = new ContainerView([this] { layoutViews(); });
    view->resize(ScreenSize::size());
    m_bar = new NavigationBar(view);
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewController(true); });
    m_toolbar = new Toolbar(view);
    m_toolbar->hide();
    setView(view);
    if (ViewController *top = topViewController())
        embed(top);
    updateBars();
}

NavigationBar *NavigationController::navigationBar()
{
    // Called for its effect: it makes sure loadView has run, so m_bar exists.
    view();
    return m_bar;
}

Toolbar *NavigationController::toolbar()
{
    view();
    return m_toolbar;
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    // A screen deleted elsewhere leaves a null guarded pointer. Those entries are skipped, so the
    // list holds only live screens in stack order, root first.
    for (const auto &c : m_stack) {
        if (c)
            out.append(c);
    }
    return out;
}

ViewController *NavigationController::topViewController() const
{
    const auto all = viewControllers();
    return all.isEmpty() ? nullptr : all.last();
}

QList<ViewController *> NavigationController::childViewControllersForAppearance() const
{
    // Only the top screen takes part in the stack's appearance changes.
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

QRect NavigationController::frameForViewController(ViewController *controller)
{
    QWidget *container = view();
    // Example: with a 320x568 container, the bar shown, the toolbar hidden and no extended edges,
    // the frame is (0, 44, 320, 524). With the toolbar also shown it is (0, 44, 320, 480). A
    // screen extending under the top edge starts at y 0.
    int top = 0, bottom = container->height();
    if (!m_barHidden && !(controller->edgesForExtendedLayout() & Qt::TopEdge))
        top = PhoneLook::kBarHeight;
    if (!m_toolbarHidden && !(controller->edgesForExtendedLayout() & Qt::BottomEdge))
        bottom -= PhoneLook::kBarHeight;
    return QRect(0, top, container->width(), bottom - top);
}

void NavigationController::layoutViews()
{
    QWidget *container = view();
    // The bars are placed even while hidden, so they are already in place when shown again.
    m_bar->setGeometry(0, 0, container->width(), PhoneLook::kBarHeight);
    m_bar->setVisible(!m_barHidden);
    m_toolbar->setGeometry(0, container->height() - PhoneLook::kBarHeight, container->width(), PhoneLook::kBarHeight);
    m_toolbar->setVisible(!m_toolbarHidden);
    // During a slide the animation owns the screen views' frames; done calls this again once the
    // slide ends.
    if (m_transition)
        return;
    for (ViewController *c : viewControllers()) {
        if (c->isViewLoaded())
            c->view()->setGeometry(frameForViewController(c));
    }
    m_bar->raise();
    m_toolbar->raise();
}

void NavigationController::updateBars()
{
    ViewController *top = topViewController();
    if (!top || !isViewLoaded())
        return;
    const auto all = viewControllers();
    QString backTitle;
    // Example: on top of a screen titled "Settings" the back item reads "Settings". An empty
    // title, or one longer than six characters, gives the fixed fallback instead. The root alone
    // gets no back title, so no back item.
    if (all.size() > 1) {
        backTitle = all.at(all.size() - 2)->title();
        if (backTitle.isEmpty() || backTitle.size() > 6)
            backTitle = QStringLiteral("返回");
    }
    m_bar->setItem(top->navigationItem(), backTitle);
    m_toolbar->setItems(top->toolbarItems());
}

void NavigationController::embed(ViewController *controller)
{
    QWidget *child = controller->view();
    // The view is reparented only when needed; raising the bars afterwards keeps it underneath
    // them.
    if (child->parentWidget() != view())
        child->setParent(view());
    child->setGeometry(frameForViewController(controller));
    child->show();
    m_bar->raise();
    m_toolbar->raise();
}

void NavigationController::watch(ViewController *controller)
{
    // Changes from a screen below the top are ignored here; updateBars picks them up when a pop
    // makes it the top again.
    connect(controller, &ViewController::toolbarItemsChanged, this, [this, controller] {
        if (controller == topViewController())
            updateBars();
    });
    connect(controller, &ViewController::layoutEdgesChanged, this, &NavigationController::layoutViews);
}

void NavigationController::discard(ViewController *controller)
{
    // The view is hidden at once, since it would otherwise stay visible until deleteLater runs.
    if (controller->isViewLoaded())
        controller->view()->hide();
    controller->removeFromParentViewController();
    controller->deleteLater();
}

void NavigationController::finishTransition()
{
    // Push and pop call this first, so a running slide is brought to its end before the stack
    // changes.
    if (m_transition)
        m_transition->finish();
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // A null screen, or one already in the stack, is ignored, so each screen appears at most once.
    if (!controller || m_stack.contains(controller))
        return;
    finishTransition();
    ViewController *from = topViewController();
    m_stack.append(controller);
    addChildViewController(controller);
    watch(controller);
    // Before the stack's view loads, the new top is embedded later by loadView.
    if (isViewLoaded())
        embed(controller);
    updateBars();
    transition(from, controller, animated, true, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    const auto all = viewControllers();
    // With fewer than two live screens there is nothing to pop. Otherwise popping to the screen
    // below the top yields exactly one popped screen.
    if (all.size() < 2)
        return nullptr;
    const auto popped = popToViewController(all.at(all.size() - 2), animated);
    return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const auto all = viewControllers();
    // An empty stack gives an empty list, and so does a root already on top.
    return all.isEmpty() ? QList<ViewController *>() : popToViewController(all.first(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    finishTransition();
    const auto all = viewControllers();
    const qsizetype index = all.indexOf(controller);
    // Example: for the stack A B C D, popping to B gives index 1 and popped C D. C is discarded
    // now and D after its slide. Rebuilding m_stack from the live list also drops null entries.
    if (index < 0 || index == all.size() - 1)
        return {};
    const QList<ViewController *> popped = all.mid(index + 1);
    ViewController *from = popped.last();
    m_stack.clear();
    for (qsizetype i = 0; i <= index; ++i)
        m_stack.append(all.at(i));
    // Screens between the top and the target never show again.
    for (ViewController *c : popped) {
        if (c != from)
            discard(c);
    }
    if (isViewLoaded())
        embed(controller);
    updateBars();
    // The old top may be deleted elsewhere before its slide ends.
    QPointer<ViewController> fromGuard(from);
    transition(from, controller, animated, false, [fromGuard] {
        if (fromGuard)
            discard(fromGuard);
    });
    return popped;
}

void NavigationController::transition(ViewController *from, ViewController *to, bool animated, bool forward,
                                      std::function<void()> after)
{
    const AppearanceState state = appearanceState();
    // Off screen, or with no view, there is no slide. If the stack is appearing, the old top fully
    // disappears and the new one begins appearing. The old view is hidden and `after` runs at
    // once.
    if (state != AppearanceState::Appeared || !isViewLoaded()) {
        if (state == AppearanceState::Appearing) {
            if (from) {
                from->beginAppearanceTransition(false, false);
                from->endAppearanceTransition();
            }
            to->beginAppearanceTransition(true, false);
        }
        if (from && from->isViewLoaded())
            from->view()->hide();
        if (after)
            after();
        return;
    }

    if (from)
        from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
    QPointer<ViewController> fromGuard(from), toGuard(to);
    // m_transition is cleared first so that layoutViews, inside done, lays out the screens again.
    // The old view is hidden and reset to its frame, because a push left it shifted by a third.
    auto done = [this, fromGuard, toGuard, after] {
        m_transition = nullptr;
        if (fromGuard && fromGuard->isViewLoaded()) {
            fromGuard->view()->hide();
            fromGuard->view()->setGeometry(frameForViewController(fromGuard));
        }
        layoutViews();
        if (fromGuard)
            fromGuard->endAppearanceTransition();
        if (toGuard)
            toGuard->endAppearanceTransition();
        if (after)
            after();
    };
    // No slide for an unanimated change, or when there was no previous screen.
    if (!animated || !from) {
        done();
        return;
    }

    const QRect toFrame = frameForViewController(to);
    const QRect fromFrame = from->view()->geometry();
    const int w = view()->width();
    auto *anim = new ViewAnimation(this, kTransitionSeconds, QEasingCurve::OutCubic);
    if (forward) {
        to->view()->raise();
        // Example with w 320: on a push the new view moves from x 320 to 0 and the old one from 0
        // to -106. A pop reverses this: the old view leaves to 320 while the new one comes in from
        // -106.
        anim->animate(to->view(), "geometry", toFrame.translated(w, 0), toFrame);
        anim->animate(from->view(), "geometry", fromFrame, fromFrame.translated(-w / 3, 0));
    } else {
        from->view()->raise();
        anim->animate(from->view(), "geometry", fromFrame, fromFrame.translated(w, 0));
        anim->animate(to->view(), "geometry", toFrame.translated(-w / 3, 0), toFrame);
    }
    m_bar->raise();
    m_toolbar->raise();
    // Stored so that finishTransition can end the slide and layoutViews leaves the views alone
    // meanwhile.
    m_transition = anim;
    anim->start(done);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    view();
    if (hidden == m_barHidden)
        return;
    m_barHidden = hidden;
    const int w = view()->width();
    // Example with w 320: on screen the bar is (0, 0, 320, 44); off screen it is (0, -44, 320,
    // 44), just above the top edge.
    slideBar(m_bar, hidden, animated, QRect(0, 0, w, PhoneLook::kBarHeight),
             QRect(0, -PhoneLook::kBarHeight, w, PhoneLook::kBarHeight));
}

void NavigationController::setToolbarHidden(bool hidden, bool animated)
{
    view();
    if (hidden == m_toolbarHidden)
        return;
    m_toolbarHidden = hidden;
    const int w = view()->width(), h = view()->height();
    // Example with h 568: on screen the toolbar sits at y 524; off screen at y 568, just below the
    // bottom edge.
    slideBar(m_toolbar, hidden, animated, QRect(0, h - PhoneLook::kBarHeight, w, PhoneLook::kBarHeight),
             QRect(0, h, w, PhoneLook::kBarHeight));
}

void NavigationController::slideBar(QWidget *bar, bool hidden, bool animated, const QRect &onscreen,
                                    const QRect &offscreen)
{
    // The screens take or give the room at once; the bar slides over the edge.
    layoutViews();
    if (!animated || !isOnScreen())
        return;
    // layoutViews may already have hidden the bar, so it is shown again for the slide. When the
    // slide ends, layoutViews applies its final visibility and geometry, if the stack still
    // exists.
    bar->show();
    bar->raise();
    QPointer<NavigationController> self(this);
    auto *anim = new ViewAnimation(bar, kBarSlideSeconds);
    anim->animate(bar, "geometry", hidden ? onscreen : offscreen, hidden ? offscreen : onscreen);
    anim->start([self] {
        if (self)
            self->layoutViews();
    });
}
