#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The launch screen's artwork, stretched over the whole view as its SVG would be. The build
// keeps only the part that stands out from the artwork's plain ground (a small picture with its
// place, the ground's colour and the artwork's size); the rest is painted as that colour, so the
// screen never holds a full-screen image.
class LaunchArtView : public QWidget
{
    Q_OBJECT
public:
    explicit LaunchArtView(QWidget *parent = nullptr);

    bool isLoaded() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QColor m_ground;
    QSize m_canvas;
};
