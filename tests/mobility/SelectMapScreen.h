/*
 * Provides the fixture shared by the map tests. open() resets the session cache, installs the
 * theme and puts a CommonViewController in a navigation stack in the window. It then lays a
 * CommonSelectMapView and a confirm button over that controller's view, and the other helpers
 * drive and inspect this view. Every helper reads the view and window that open() set, so open()
 * must run first. Taps go through the window's root widget, with points mapped from the widget
 * they belong to.
 */
#pragma once

#include "support/UiTest.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppTheme.h"
#include "core/ui/CommonViewController.h"
#include "mobility/map/CommonSelectMapView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

// A screen holding the place-selection view in one mode, as the owners will, in a 320x568
// window. The session cache starts with the default places and no fix.
class SelectMapScreen : public UiTest::InstantAnimations
{
protected:
    // Waits for the host to be shown and laid out before sizing, since the map view takes its size
    // from the host. The wait's result is ignored, so a host still at zero height gives the view a
    // zero or negative height.
    void open(int mode, bool withRows = true)
    {
        UserInfoCache::resetShareApi();
        UserInfoCache::shareApi()->initDefaultPoi();
        // The screens' look, as the application puts it in place at start.
        AppTheme::install();
        screen = new CommonViewController;
        window.setRootViewController(new NavigationController(screen));
        window.makeKeyAndVisible();
        QWidget *host = screen->view();
        (void)QTest::qWaitFor([&] { return host->isVisible() && host->height() > 0; }, 2000);
        // Call-now and appoint modes keep 54 pixels at the bottom for the confirm button; every
        // other mode gives the map the full height. For a 568-pixel host that means 514 against
        // 568.
        const int bottomBar =
            (mode == CommonSelectMapView::MapTypeCallNow || mode == CommonSelectMapView::MapTypeAppoint) ? 54 : 0;
        view = new CommonSelectMapView(QRect(0, 0, host->width(), host->height() - bottomBar), host);
        // The view gets a parent controller only when rows are wanted; the route-display test
        // passes false.
        if (withRows)
            view->setParentController(screen);
        view->setMapType(mode);
        view->show();
        // The button is always created and placed in the bottom 54 pixels, but it is shown only in
        // the two modes that keep room for it.
        confirm = new QPushButton("确定", host);
        confirm->setGeometry(0, host->height() - 54, host->width(), 54);
        confirm->setVisible(bottomBar > 0);
        window.widget()->activateWindow();
        (void)QTest::qWaitForWindowActive(window.widget());
    }

    // Types text as a keyboard with an input method would, Chinese included.
    static void typeText(QWidget *field, const QString &text)
    {
        // A single key press carries the whole text, the way an input method commits a composed
        // string, so Chinese arrives without a key code per character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
    }
    QWidget *root() const { return window.widget(); }
    QPoint inRoot(QWidget *w, QPoint p) const { return w->mapTo(root(), p); }
    // Map-local points are mapped to root coordinates because UiTest::tap is given the root
    // widget.
    void tapMapAt(QPoint pointInMap) { UiTest::tap(root(), inRoot(view->bmkMapView(), pointInMap)); }
    QPushButton *bubbleButton(const QString &title) const
    {
        // Returns the first bubble button whose text equals the title, or nullptr when none
        // matches.
        for (QPushButton *b : view->bubbleView()->findChildren<QPushButton *>())
            if (b->text() == title)
                return b;
        return nullptr;
    }
    void pressBubble(const QString &title)
    {
        QPushButton *button = bubbleButton(title);
        // An ASSERT in a void helper ends only this helper; the calling test goes on unless it
        // checks for a fatal failure.
        ASSERT_NE(button, nullptr);
        UiTest::tap(root(), inRoot(button, button->rect().center()));
    }
    bool waitForRoute() const
    {
        return QTest::qWaitFor([&] { return !view->distance().isEmpty(); }, 3000);
    }
    QList<int> markerTypes() const
    {
        QList<int> types;
        // Keeps only route annotations; other kinds of annotation on the map are skipped.
        for (const auto &a : view->bmkMapView()->annotations())
            if (auto r = std::dynamic_pointer_cast<RouteAnnotation>(a))
                types << r->type;
        // Sorting then std::unique with erase makes each type count once, however many markers
        // share it.
        std::sort(types.begin(), types.end());
        types.erase(std::unique(types.begin(), types.end()), types.end());
        return types;
    }
    void snapshot(const QString &name) const
    {
        // Expects UiTest::unnamedButtons to report nothing for the window before the picture is
        // taken.
        EXPECT_EQ(UiTest::unnamedButtons(window.widget()), QStringList()) << "on " << name.toStdString();
        // Pictures go to a screens folder under the working directory, which is created if absent.
        QDir().mkpath("screens");
        window.widget()->grab().save("screens/" + name + ".png");
    }

    Window window;
    CommonViewController *screen = nullptr;
    CommonSelectMapView *view = nullptr;
    QPushButton *confirm = nullptr;
};
