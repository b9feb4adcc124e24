#pragma once

#include "platform/ui/BarButtonItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class NavigationController;
class NavigationItem;

// A screen: owns one view, made lazily on first use, and hears when that view comes and goes.
// Containers (navigation stack, drawer) hold their children as child controllers; a screen
// presented modally covers the whole window until it is dismissed. Controllers are owned
// through QObject parents: a container owns its children and a presenter what it presents;
// popped and dismissed controllers delete themselves once they are off screen.
class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
    enum class ModalTransitionStyle { CoverVertical, FlipHorizontal };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // Loads the view on first call: loadView() then viewDidLoad(), once.
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    // Lifecycle hooks; the defaults do nothing.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void didReceiveMemoryWarning() {}

    // The title is the navigation item's title.
    QString title() const;
    void setTitle(const QString &title);
    NavigationItem *navigationItem();
    // Shown by the navigation controller's toolbar while this screen is on top. The
    // controller owns the items.
    QList<BarButtonItem *> toolbarItems() const;
    void setToolbarItems(const QList<BarButtonItem *> &items, bool animated = false);

    // Edges of the container's bars under which the view extends; all by default. With an edge
    // left out the view starts below the navigation bar or ends above the toolbar.
    Qt::Edges edgesForExtendedLayout() const { return m_extendedEdges; }
    void setEdgesForExtendedLayout(Qt::Edges edges);

    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;
    // The nearest navigation stack in the parent chain (the receiver itself when it is one).
    NavigationController *navigationController() const;
    // The outermost ancestor in the parent chain (the receiver itself when it has no parent).
    ViewController *rootAncestor() const;

    // Shows `controller` over the whole window, taking ownership. The presenter is the
    // receiver's outermost ancestor; one presentation per presenter.
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what the receiver's outermost ancestor presents or, when it presents nothing,
    // the modal stack that holds the receiver; everything presented above goes with it.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentingViewController() const;
    ViewController *presentedViewController() const;
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }

    // Appearance as containers drive it: begin runs the will-hook, end the did-hook; children
    // that are on screen follow. Repeated calls in the same direction do nothing.
    AppearanceState appearanceState() const { return m_state; }
    bool isOnScreen() const;
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Used by containers.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();

signals:
    void titleChanged();
    void toolbarItemsChanged(bool animated);
    void layoutEdgesChanged();

protected:
    // Makes the view; the default is a plain white widget. Overrides call setView().
    virtual void loadView();
    void setView(QWidget *view);
    // The children that follow this controller's appearance (containers: the visible ones).
    virtual QList<ViewController *> childViewControllersForAppearance() const;

private:
    QPointer<QWidget> m_view;
    bool m_loading = false;
    NavigationItem *m_navigationItem = nullptr;
    QList<QPointer<BarButtonItem>> m_toolbarItems;
    Qt::Edges m_extendedEdges = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    AppearanceState m_state = AppearanceState::Disappeared;
    bool m_transitionAnimated = false;
};
