/*
 * Implements the screen controller. view() builds the widget lazily through loadView(), parent and
 * child links are kept in QPointer fields next to QObject ownership, and the begin/end appearance
 * calls step a four-state machine that fires the will and did hooks. Modal presentation always
 * hangs off the outermost ancestor: presenting reparents the shown view into the presenter's
 * window and starts both transitions, and ModalTransition's callback finishes them. Dismissing
 * reverses this and first tears down, without animation, every screen presented above the
 * dismissed one.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/ModalTransition.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/View.h"

#include <QDebug>
#include <QPalette>

ViewController::ViewController(QObject *parent) : QObject(parent) {}

ViewController::~ViewController()
{
    // Drops its entry from the parent's list, which would otherwise keep a null QPointer.
    if (m_parent)
        m_parent->m_children.removeAll(QPointer<ViewController>(this));
    // The view is deleted explicitly because it may have been reparented into a window, outside
    // this controller's QObject children; an already destroyed view reads as null here.
    delete m_view.data();
}

QWidget *ViewController::view()
{
    // m_loading stops a view() call made inside loadView from recursing; such a call returns null.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        // An override that never calls setView still gets the plain white view, so view() returns
        // a widget.
        if (!m_view)
            ViewController::loadView();
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto *view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Color::fromRGB(PhoneLook::kWhite));
    view->setPalette(palette);
    view->resize(ScreenSize::size());
    setView(view);
}

void ViewController::setView(QWidget *view)
{
    m_view = view;
}

QString ViewController::title() const
{
    return m_navigationItem ? m_navigationItem->title() : QString();
}

void ViewController::setTitle(const QString &title)
{
    // Setting an equal title emits nothing; an empty title with no navigation item creates none.
    if (title == this->title())
        return;
    navigationItem()->setTitle(title);
    emit titleChanged();
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

QList<BarButtonItem *> ViewController::toolbarItems() const
{
    QList<BarButtonItem *> items;
    for (const auto &item : m_toolbarItems) {
        if (item)
            items.append(item);
    }
    return items;
}

void ViewController::setToolbarItems(const QList<BarButtonItem *> &items, bool animated)
{
    // Old items absent from the new list are deleted later; items passed again are kept and
    // reparented to this controller once more.
    for (const auto &old : m_toolbarItems) {
        if (old && !items.contains(old.data()))
            old->deleteLater();
    }
    m_toolbarItems.clear();
    for (BarButtonItem *item : items) {
        item->setParent(this);
        m_toolbarItems.append(item);
    }
    emit toolbarItemsChanged(animated);
}

void ViewController::setEdgesForExtendedLayout(Qt::Edges edges)
{
    m_extendedEdges = edges;
    emit layoutEdgesChanged();
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> children;
    for (const auto &child : m_children) {
        if (child)
            children.append(child);
    }
    return children;
}

NavigationController *ViewController::navigationController() const
{
    // The walk starts at the receiver itself; qobject_cast needs a non-const pointer, hence the
    // cast.
    for (const ViewController *c = this; c; c = c->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(const_cast<ViewController *>(c)))
            return nav;
    }
    return nullptr;
}

ViewController *ViewController::rootAncestor() const
{
    const ViewController *c = this;
    while (c->m_parent)
        c = c->m_parent;
    return const_cast<ViewController *>(c);
}

void ViewController::addChildViewController(ViewController *child)
{
    // Adding an existing child does nothing; a child of another controller is detached first, then
    // owned through its QObject parent.
    if (!child || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    child->m_parent = this;
    child->setParent(this);
    m_children.append(child);
}

void ViewController::removeFromParentViewController()
{
    // Only the controller link is cleared; the QObject parent, and with it ownership, stays
    // unchanged.
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(QPointer<ViewController>(this));
    m_parent = nullptr;
}

QList<ViewController *> ViewController::childViewControllersForAppearance() const
{
    // By default no child follows this controller's appearance; containers override this.
    return {};
}

bool ViewController::isOnScreen() const
{
    return m_state == AppearanceState::Appearing || m_state == AppearanceState::Appeared;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (isOnScreen())
            return;
        // The view is loaded before the will-hook so the hook can use it.
        view();
        m_state = AppearanceState::Appearing;
        m_transitionAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (!isOnScreen())
            return;
        m_state = AppearanceState::Disappearing;
        m_transitionAnimated = animated;
        viewWillDisappear(animated);
    }
    // Children begin after this controller's own hook, in the same direction.
    for (ViewController *child : childViewControllersForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // The did-hooks receive the animated flag recorded at begin. Only children still in the middle
    // of a transition are finished, whether or not they were started through
    // childViewControllersForAppearance.
    if (m_state == AppearanceState::Appearing) {
        m_state = AppearanceState::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_state == AppearanceState::Disappearing) {
        m_state = AppearanceState::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    }
    for (ViewController *child : childViewControllers()) {
        if (child->m_state == AppearanceState::Appearing || child->m_state == AppearanceState::Disappearing)
            child->endAppearanceTransition();
    }
}

ViewController *ViewController::presentingViewController() const
{
    // Presentation links live only on the outermost ancestor, so any controller inside a container
    // answers for the whole screen.
    return rootAncestor()->m_presenting;
}

ViewController *ViewController::presentedViewController() const
{
    return rootAncestor()->m_presented;
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    ViewController *presenter = rootAncestor();
    // Refused when nothing is given, the presenter would present itself, it already presents
    // something, or the controller is already presented or is someone's child.
    if (!controller || controller == presenter || presenter->m_presented || controller->m_presenting
        || controller->m_parent) {
        qWarning() << "presentViewController: refused (already presenting, or the screen is in use)";
        return;
    }
    presenter->m_presented = controller;
    controller->m_presenting = presenter;
    controller->setParent(presenter);

    QWidget *presenterView = presenter->view();
    // The shown view is put into the presenter's top-level window, fills it and goes on top; top
    // layers are raised again so alerts stay above it.
    QWidget *host = presenterView->window();
    QWidget *shown = controller->view();
    shown->setParent(host);
    shown->setGeometry(host->rect());
    shown->show();
    shown->raise();
    View::raiseTopLayers(host);

    // The hooks run only when the presenter was on screen at this moment; the presented screen
    // begins appearing before the presenter begins disappearing.
    const bool onScreen = presenter->isOnScreen();
    if (onScreen) {
        controller->beginAppearanceTransition(true, animated);
        presenter->beginAppearanceTransition(false, animated);
    }
    QPointer<ViewController> presenterGuard(presenter), shownGuard(controller);
    ModalTransition::present(shown, presenterView == host ? nullptr : presenterView, controller->m_transitionStyle,
                             animated, [presenterGuard, shownGuard, onScreen, host, completion] {
                                 const bool stillShown =
                                     presenterGuard && shownGuard && presenterGuard->m_presented == shownGuard;
                                 // After the animation the presenter's view is hidden only if this
                                 // presentation still stands and that view is not the window
                                 // itself, which would hide everything.
                                 if (stillShown && presenterGuard->m_view && presenterGuard->m_view != host)
                                     presenterGuard->m_view->hide();
                                 if (onScreen) {
                                     if (shownGuard)
                                         shownGuard->endAppearanceTransition();
                                     if (presenterGuard)
                                         presenterGuard->endAppearanceTransition();
                                 }
                                 if (completion)
                                     completion();
                             });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController *root = rootAncestor();
    // Example: A presents B, which presents C. For C, the root is C and presents nothing, so the
    // presenter is B and C is dismissed. For A, B is dismissed and C is in the list built below.
    ViewController *presenter = root->m_presented ? root : root->m_presenting.data();
    ViewController *dismissed = presenter ? presenter->m_presented.data() : nullptr;
    if (!dismissed) {
        if (completion)
            completion();
        return;
    }

    // Screens presented above the dismissed one leave at once, topmost first.
    QList<ViewController *> above;
    // Prepending puts the topmost screen first, so the screens go from the top down.
    for (ViewController *p = dismissed->m_presented; p; p = p->m_presented)
        above.prepend(p);
    bool wasOnScreen = dismissed->isOnScreen();
    for (ViewController *p : above) {
        // The presenter's appearance is restored if the dismissed screen or any screen above it
        // was on screen.
        wasOnScreen = wasOnScreen || p->isOnScreen();
        p->beginAppearanceTransition(false, false);
        p->endAppearanceTransition();
        p->m_presenting->m_presented = nullptr;
        p->m_presenting = nullptr;
        if (p->m_view)
            p->m_view->hide();
        p->deleteLater();
    }

    presenter->m_presented = nullptr;
    dismissed->m_presenting = nullptr;
    QWidget *presenterView = presenter->view();
    QWidget *host = presenterView->window();
    // The dismissed view is shown and raised so its leaving animation is visible; the presenter's
    // view, hidden after presenting, comes back underneath.
    if (dismissed->m_view) {
        dismissed->m_view->show();
        dismissed->m_view->raise();
    }
    presenterView->show();
    View::raiseTopLayers(host);

    if (wasOnScreen) {
        dismissed->beginAppearanceTransition(false, animated);
        presenter->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> dismissedGuard(dismissed), presenterGuard(presenter);
    ModalTransition::dismiss(dismissed->m_view, presenterView == host ? nullptr : presenterView,
                             dismissed->m_transitionStyle, animated, [dismissedGuard, presenterGuard, completion] {
                                 if (dismissedGuard) {
                                     if (dismissedGuard->m_view)
                                         dismissedGuard->m_view->hide();
                                     // The controller is deleted only after its did-hook has run.
                                     dismissedGuard->endAppearanceTransition();
                                     dismissedGuard->deleteLater();
                                 }
                                 if (presenterGuard)
                                     presenterGuard->endAppearanceTransition();
                                 if (completion)
                                     completion();
                             });
}
