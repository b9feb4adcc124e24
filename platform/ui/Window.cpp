/*
 * Owns the top-level ContainerView, fixed at the screen size, and the root controller. Whenever
 * the container lays out, a loaded root view is stretched to fill it. The root's view is attached,
 * lowered and run through a full appear transition only once the window is visible: in
 * makeKeyAndVisible, or at once in setRootViewController when the window already shows. A
 * file-level QPointer records the key window and turns null when that window is destroyed.
 */
#include "platform/ui/Window.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/PhoneStyle.h"
#include "platform/ui/ViewController.h"

#include <QGuiApplication>

namespace {
QPointer<Window> g_keyWindow;
}

Window::Window(QObject *parent) : QObject(parent)
{
    PhoneStyle::install();
    m_widget = new ContainerView([this] {
        // The check keeps a layout pass from forcing the root's view to load early.
        if (m_root && m_root->isViewLoaded())
            m_root->view()->setGeometry(m_widget->rect());
    });
    m_widget->setFixedSize(kWidth, kHeight);
    // The task bar shows the application by the name and icon it gives itself; the icon comes
    // from the application's window icon without more ado.
    m_widget->setWindowTitle(QGuiApplication::applicationDisplayName());
    // With the widget as context, the connection ends when the widget is deleted.
    connect(qGuiApp, &QGuiApplication::applicationDisplayNameChanged, m_widget,
            [widget = m_widget] { widget->setWindowTitle(QGuiApplication::applicationDisplayName()); });
}

Window::~Window()
{
    // The root goes first, so its destructor deletes its own view while the window widget still
    // exists.
    delete m_root.data();
    delete m_widget;
}

void Window::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    ViewController *old = m_root;
    m_root = controller;
    if (old) {
        // The replaced root disappears at once, without animation, and is deleted later.
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
        old->deleteLater();
    }
    if (!controller)
        return;
    controller->setParent(this);
    if (m_widget->isVisible())
        showRoot();
}

void Window::showRoot()
{
    QWidget *view = m_root->view();
    view->setParent(m_widget);
    view->setGeometry(m_widget->rect());
    view->show();
    // Lowering keeps the root under presented screens and top layers already in the window.
    view->lower();
    m_root->beginAppearanceTransition(true, false);
    m_root->endAppearanceTransition();
}

void Window::makeKeyAndVisible()
{
    // The window becomes key even when it is already visible.
    g_keyWindow = this;
    if (m_widget->isVisible())
        return;
    m_widget->show();
    if (m_root)
        showRoot();
}

Window *Window::keyWindow()
{
    return g_keyWindow;
}

ViewController *Window::topmostViewController() const
{
    ViewController *top = m_root;
    // The walk follows each presented screen and stops at one that presents nothing or reports
    // itself.
    while (top && top->presentedViewController() && top->presentedViewController() != top)
        top = top->presentedViewController();
    return top;
}
