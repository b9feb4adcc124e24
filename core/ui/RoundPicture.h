#pragma once

#include "core/wire/McUserModel.h"

#include <QColor>
#include <QLabel>

// A person's picture in a circle, the same wherever one shows. Whatever the picture's size and
// shape, it fills the circle: scaled to cover it, centred, its overflow cut off, never
// stretched. An optional ring runs round the edge. The picture is the label's pixmap: set it,
// or load it by address over a placeholder.
class RoundPicture : public QLabel
{
    Q_OBJECT
public:
    // Which cartoon stands in for a user's picture until it has loaded, by the record's `sex`.
    enum class Placeholder {
        ManOnlyForOne, // the man for sex 1, else the woman
        WomanOnlyForZero, // the woman for sex 0 (empty or missing included), else the man
    };

    explicit RoundPicture(QWidget *parent = nullptr);

    static QPixmap placeholder(const McUserModel &user, Placeholder rule);

    void setRing(int width, const QColor &color);
    // The placeholder shows at once, the picture at the address once it has loaded.
    void load(const QString &url, const QPixmap &placeholder);
    void showUser(const McUserModel &user, Placeholder rule);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_ringWidth = 0;
    QColor m_ringColor;
};
