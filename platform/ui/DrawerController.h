#pragma once

#include "platform/ui/ViewController.h"

#include <QPoint>

class ViewAnimation;

// The side drawer: a centre screen that slides right to uncover a left panel. Mouse drags
// stand in for the phone's pans; which drags and taps open or close the drawer is chosen by
// two bit masks, so screens can switch opening off while they need horizontal drags. The open
// drawer holds the keyboard over the centre (FocusTrap).
class DrawerController : public ViewController
{
    Q_OBJECT
public:
    enum OpenGesture {
        OpenNone = 0,
        OpenPanningNavigationBar = 2,
        OpenPanningCenterView = 4,
        OpenBezelPanningCenterView = 8,
        OpenCustom = 16,
        OpenAll = 30,
    };
    Q_DECLARE_FLAGS(OpenGestures, OpenGesture)
    enum CloseGesture {
        CloseNone = 0,
        ClosePanningNavigationBar = 2,
        ClosePanningCenterView = 4,
        CloseBezelPanningCenterView = 8,
        CloseTapNavigationBar = 16,
        CloseTapCenterView = 32,
        ClosePanningDrawerView = 64,
        CloseCustom = 128,
        CloseAll = 254,
    };
    Q_DECLARE_FLAGS(CloseGestures, CloseGesture)
    // Width of the strip along the centre's left edge where a bezel drag starts.
    static constexpr int kBezelWidth = 20;
    // Horizontal travel before a press becomes a drag.
    static constexpr int kDragThreshold = 8;
    static constexpr double kSlideSeconds = 0.25;

    DrawerController(ViewController *center, ViewController *left, QObject *parent = nullptr);
    ~DrawerController() override;

    ViewController *centerViewController() const { return m_center; }
    ViewController *leftDrawerViewController() const { return m_left; }
    // Replaces the centre (the old one is deleted); with the close animation an open drawer
    // slides shut over the new centre.
    void setCenterViewController(ViewController *center, bool withCloseAnimation,
                                 std::function<void(bool finished)> completion = {});

    int maximumLeftDrawerWidth() const { return m_maxWidth; }
    void setMaximumLeftDrawerWidth(int width);
    OpenGestures openDrawerGestureModeMask() const { return m_openMask; }
    void setOpenDrawerGestureModeMask(OpenGestures mask) { m_openMask = mask; }
    CloseGestures closeDrawerGestureModeMask() const { return m_closeMask; }
    void setCloseDrawerGestureModeMask(CloseGestures mask) { m_closeMask = mask; }
    // Decides the custom gesture bits (16 to open, 128 to close) for a press at a point of the
    // drawer's view on a given widget.
    void setCustomGestureFilter(std::function<bool(QWidget *target, QPoint point)> filter);

    bool isLeftDrawerOpen() const { return m_open; }
    // How far the centre is moved right now (0 closed, the maximum width open).
    int centerOffset() const;
    void toggleLeftDrawer(bool animated, std::function<void(bool finished)> completion = {});
    void openLeftDrawer(bool animated, std::function<void(bool finished)> completion = {});
    void closeDrawer(bool animated, std::function<void(bool finished)> completion = {});

protected:
    void loadView() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Region { None, NavigationBar, Center, Bezel, Drawer };
    void layoutViews();
    void embedCenter();
    void slideTo(bool open, bool animated, std::function<void(bool)> completion);
    void setOffset(int offset);
    Region regionAt(QWidget *target, QPoint point) const;
    bool dragAllowed(Region region, QWidget *target, QPoint point) const;
    bool tapAllowed(Region region) const;

    QPointer<ViewController> m_center;
    QPointer<ViewController> m_left;
    QWidget *m_centerContainer = nullptr;
    QWidget *m_shield = nullptr;
    int m_maxWidth = 280;
    OpenGestures m_openMask = OpenNone;
    CloseGestures m_closeMask = CloseNone;
    std::function<bool(QWidget *, QPoint)> m_customFilter;
    bool m_open = false;
    QPointer<ViewAnimation> m_slide;

    // The press being followed: where it started and whether it became a drag.
    QPointer<QWidget> m_pressTarget;
    QPoint m_pressPoint;
    quint64 m_pressTimestamp = 0;
    int m_pressOffset = 0;
    bool m_pressCandidate = false;
    bool m_dragging = false;
    Region m_pressRegion = Region::None;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DrawerController::OpenGestures)
Q_DECLARE_OPERATORS_FOR_FLAGS(DrawerController::CloseGestures)
