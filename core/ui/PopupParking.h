#pragma once

#include <QWidget>

// Where a popup or panel lives between presentations: back with the parent it had before it
// was shown or, when it had none, hidden in a holder inside the view it was shown over, which
// then owns it. Screens can keep building popups once and showing them many times.
namespace PopupParking {
// Notes where `popup` goes back to; call before it is moved into an overlay over `host`.
void remember(QWidget *popup, QWidget *host);
// Hides `popup` and puts it back where remember() noted.
void park(QWidget *popup);
// Marks a view as an overlay that popups pass through, never a home.
void markOverlay(QWidget *overlay);
// Lets a popup with a layout settle its children at its present size.
void settleLayout(QWidget *popup);
} // namespace PopupParking
