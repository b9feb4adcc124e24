#pragma once

#include <QWidget>

class ViewController;

// Centred popups: a screen shows a view of its own making in the middle of its outermost
// ancestor's view, over a backdrop that darkens to 40 % black and takes every tap outside the
// popup; the popup holds the keyboard until it is dismissed (FocusTrap). Only a dismiss call
// closes it. The popup is found again through fixed view tags, so
// any screen of the same hierarchy may dismiss it. Between presentations the popup goes back
// to the parent it had (a popup without one is kept, hidden, inside the top view).
namespace UIViewController_TTPopupView {

enum AnimationType { SlideBottomTop = 1, SlideRightLeft = 2, SlideBottomBottom = 3, Fade = 4 };

constexpr int kSourceViewTag = 23941;
constexpr int kPopupViewTag = 23942;
constexpr int kBackgroundViewTag = 23943;
constexpr int kOverlayViewTag = 23945;
constexpr double kBackdropAlpha = 0.4;

void presentPopupView_animationType(ViewController *self, QWidget *popupView, int animationType);
void presentPopupViewController_animationType(ViewController *self, ViewController *popupController, int animationType);
void dismissPopupViewControllerWithanimationType(ViewController *self, int animationType);
void dismissPopupViewControllerWithanimationTypeSlideBottomTop(ViewController *self);
void dismissPopupViewControllerWithanimationTypeSlideRightLeft(ViewController *self);
void dismissPopupViewControllerWithanimationTypeSlideBottomBottom(ViewController *self);
void dismissPopupViewControllerWithanimationTypeFade(ViewController *self);
// The view of the receiver's outermost ancestor in the parent chain.
QWidget *topView(ViewController *self);

// The text of the button by which a popup backs out.
inline const QString kCancelTitle = QStringLiteral("取消");
// The topmost centred popup on screen in `window`, or null.
QWidget *shownPopupView(QWidget *window);
// The desktop's Esc on the topmost centred popup: presses its "取消" as a tap would. A popup
// without one stays, as its backdrop ignores taps. False when no popup is shown.
bool cancelShownPopup(QWidget *window);

// The steps the operations above are made of.
void fadeViewIn_sourceView_overlayView(QWidget *popupView, QWidget *sourceView, QWidget *overlayView);
void fadeViewOut_sourceView_overlayView(QWidget *popupView, QWidget *sourceView, QWidget *overlayView);
void slideViewIn_sourceView_overlayView_withAnimationType(QWidget *popupView, QWidget *sourceView, QWidget *overlayView,
                                                          int animationType);
void slideViewOut_sourceView_overlayView_withAnimationType(QWidget *popupView, QWidget *sourceView,
                                                           QWidget *overlayView, int animationType);

} // namespace UIViewController_TTPopupView
