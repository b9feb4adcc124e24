#pragma once

#include <QWidget>
#include <functional>

// Sliding panels: a panel slides into a container view from its top or bottom edge over a 30 %
// black backdrop; a tap on the backdrop slides it out again, after which the container's
// dismissed callback runs once. While it is in, the panel holds the keyboard (FocusTrap). The panel's frame at
// presentation (in the container's coordinates) is where it comes to rest, and it gets that frame back after sliding
// out. Keep the panel outside the container between presentations (see PopupParking).
namespace UIView_TTFramePopupView {

enum AnimationType { SlideTopBottom = 1, SlideBottomTop = 2 };

constexpr int kContainerViewTag = 1123941;
constexpr int kPanelViewTag = 1123942;
constexpr int kOverlayViewTag = 1123945;
constexpr double kBackdropAlpha = 0.3;
constexpr double kSlideSeconds = 0.4;

void ttPresentFramePopupView_animationType_dismissed(QWidget *self, QWidget *panel, int animationType,
                                                     std::function<void()> dismissed);
void ttPresentPopupFrameView_animationType(QWidget *self, QWidget *panel, int animationType);
void ttDismissPopupViewControllerWithanimationType(QWidget *self, int animationType);
// The backdrop's tap actions.
void ttDismissPopupViewControllerWithAnimationTypeSlideTopBottom(QWidget *self);
void ttDismissPopupViewControllerWithAnimationTypeSlideBottomTop(QWidget *self);

// The desktop's Esc on the topmost panel shown in `window`: a tap on its backdrop. False when
// no panel is shown.
bool dismissShownPanel(QWidget *window);

// The callback kept with the container, replaced by each presentation, cleared once it ran.
std::function<void()> dismissedCallback(QWidget *self);
void setDismissedCallback(QWidget *self, std::function<void()> callback);

void ttSlideViewIn_sourceView_overlayView_withAnimationType(QWidget *panel, QWidget *sourceView, QWidget *overlayView,
                                                            int animationType);
void ttSlideViewOut_sourceView_overlayView_withAnimationType(QWidget *panel, QWidget *sourceView, QWidget *overlayView,
                                                             int animationType);

} // namespace UIView_TTFramePopupView
