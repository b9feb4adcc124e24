#pragma once

#include "core/wire/McUserModel.h"

#include <QPixmap>

class QAbstractButton;
class QLabel;

// A user's picture, round, loaded from headPicUrl over a cartoon placeholder chosen by sex.
namespace ProfilePicture {

enum class Placeholder {
    ManOnlyForOne,    // the man for sex 1, else the woman
    WomanOnlyForZero, // the woman for sex 0 (empty or missing included), else the man
};

QPixmap placeholder(const McUserModel &user, Placeholder rule);
// The view is clipped to the circle its size allows.
void show(QLabel *view, const McUserModel &user, Placeholder rule);
void show(QAbstractButton *button, const McUserModel &user, Placeholder rule);

} // namespace ProfilePicture
