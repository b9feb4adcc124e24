#pragma once

#include "platform/map/Annotations.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

// The view of one annotation: an image whose centre sits on the annotation's point, moved by
// centerOffset (in points; negative y lifts it). Views are kept for reuse by identifier once
// their annotation leaves the map. A tap shows the title in a callout when allowed.
class AnnotationView : public QWidget
{
    Q_OBJECT
public:
    explicit AnnotationView(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    std::shared_ptr<PointAnnotation> annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<PointAnnotation> annotation) { m_annotation = std::move(annotation); }

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset) { m_centerOffset = offset; }
    // Where the view lies around its annotation's point, which is the origin: centred on it,
    // moved by centerOffset.
    QRectF frameAroundPoint() const
    {
        return QRectF(m_centerOffset - QPointF(width() / 2.0, height() / 2.0), QSizeF(size()));
    }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }
    // Keeps views of one kind (one reuse identifier) from piling up: at each zoom the map leaves
    // this view out while its point lies closer than this many pixels to that of an earlier
    // shown view of its kind (earlier: added to the map first). 0, the default: always shown.
    int minimumSpacing() const { return m_minimumSpacing; }
    void setMinimumSpacing(int pixels) { m_minimumSpacing = pixels; }
    // Redraws the view (its image or annotation changed).
    void setNeedsDisplay() { update(); }

signals:
    void tapped(AnnotationView *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_reuseIdentifier;
    std::shared_ptr<PointAnnotation> m_annotation;
    QPixmap m_image;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    int m_minimumSpacing = 0;
};

// The map's own view for annotations its delegate leaves alone: a red pin.
class PinAnnotationView : public AnnotationView
{
    Q_OBJECT
public:
    explicit PinAnnotationView(const QString &reuseIdentifier, QWidget *parent = nullptr);
};
