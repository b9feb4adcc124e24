#pragma once

#include "platform/ui/ViewController.h"

#include <functional>

// The two ways a modal screen comes and goes: sliding up from the bottom edge (and back down),
// or a horizontal flip that turns the presenter away and the new screen in.
namespace ModalTransition {
constexpr double kSlideSeconds = 0.4;
constexpr double kFlipHalfSeconds = 0.25;

void present(QWidget *presented, QWidget *presenter, ViewController::ModalTransitionStyle style, bool animated,
             std::function<void()> done);
void dismiss(QWidget *dismissed, QWidget *presenter, ViewController::ModalTransitionStyle style, bool animated,
             std::function<void()> done);
} // namespace ModalTransition
