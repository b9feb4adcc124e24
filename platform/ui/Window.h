#pragma once

#include "platform/ui/ScreenSize.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QPointer>

// The application's one window: a top-level widget of the screen size showing the root screen, with
// modal screens, alerts and window-wide toasts stacked above it. It is titled with the
// application's display name.
class Window : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWidth = ScreenSize::kWidth;
    static constexpr int kHeight = ScreenSize::kHeight;

    explicit Window(QObject *parent = nullptr);
    ~Window() override;

    QWidget *widget() const { return m_widget; }

    // Takes ownership; a replaced root disappears and is deleted. Its view loads when the
    // window is first shown.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const { return m_root; }

    // Shows the window and makes it the key window (the one toasts and alerts go to).
    void makeKeyAndVisible();
    static Window *keyWindow();

    // The root screen, or the last screen of the chain of screens presented over it.
    ViewController *topmostViewController() const;

private:
    // The root's view is loaded and shown only once the window is visible.
    void showRoot();

    QWidget *m_widget;
    QPointer<ViewController> m_root;
};
