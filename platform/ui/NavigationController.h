#pragma once

#include "platform/ui/ViewController.h"

class NavigationBar;
class Toolbar;
class ViewAnimation;

// A stack of screens under a navigation bar, with an optional toolbar at the bottom. Pushed
// screens slide in from the right and popped ones slide out to the right (0.35 s when
// animated). The stack owns its screens; a popped screen is deleted once it has gone.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    static constexpr double kTransitionSeconds = 0.35;
    static constexpr double kBarSlideSeconds = 0.25;

    explicit NavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

    void pushViewController(ViewController *controller, bool animated);
    // Pops the top screen unless it is the root; returns it (deleted later) or null.
    ViewController *popViewController(bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    Toolbar *toolbar();
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated = false);

    // The frame a screen's view gets, from the bars shown and the screen's extended edges.
    QRect frameForViewController(ViewController *controller);

protected:
    void loadView() override;
    QList<ViewController *> childViewControllersForAppearance() const override;

private:
    // Puts a screen's view into the stack's view (on push, or when the stack's view loads).
    void embed(ViewController *controller);
    // Follows a screen's toolbar items and layout edges while it is in the stack.
    void watch(ViewController *controller);
    void layoutViews();
    void updateBars();
    void finishTransition();
    // Moves from one top screen to another, running the appearance hooks when on screen.
    void transition(ViewController *from, ViewController *to, bool animated, bool forward, std::function<void()> after);
    static void discard(ViewController *controller);
    // Shows or hides a bar, sliding it off the top or bottom edge when animated.
    void slideBar(QWidget *bar, bool hidden, bool animated, const QRect &onscreen, const QRect &offscreen);

    QList<QPointer<ViewController>> m_stack;
    NavigationBar *m_bar = nullptr;
    Toolbar *m_toolbar = nullptr;
    bool m_barHidden = false;
    bool m_toolbarHidden = true;
    QPointer<ViewAnimation> m_transition;
};
