#pragma once

#include <QString>

class QLabel;
class QWidget;

// A person's picture in a circle, loaded from the address with a cartoon placeholder.
namespace RoundAvatar {
QLabel *make(QWidget *parent, int size);
void load(QLabel *avatar, const QString &url, const QString &placeholder);
// The placeholder for a user record's `sex`: "1" a man, anything else a woman.
QString placeholderForSex(const QString &sex);
} // namespace RoundAvatar
