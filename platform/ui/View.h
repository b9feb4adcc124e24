#pragma once

#include <QWidget>

class AlphaScaleEffect;

// Phone-view habits on plain widgets: integer tags to find parts again, an alpha and a scale
// (through AlphaScaleEffect), and layers that must stay above presented screens.
namespace View {

void setTag(QWidget *view, int tag);
int tag(const QWidget *view);
// The view itself or its first descendant (depth first, in stacking order) with the tag.
QWidget *viewWithTag(QWidget *root, int tag);

// 1.0 by default; a widget at alpha 1 and scale 1 carries no effect.
qreal alpha(const QWidget *view);
void setAlpha(QWidget *view, qreal alpha);
qreal scale(const QWidget *view);
void setScale(QWidget *view, qreal scale);
// The effect that animations drive; created on first use.
AlphaScaleEffect *effect(QWidget *view);
// Drops the effect when it has gone back to alpha 1, scale 1 and no shift (effects cost a
// repaint pass).
void dropIdleEffect(QWidget *view);

// Alerts and window-wide toasts stay above whatever screen is presented later.
void markTopLayer(QWidget *view);
void raiseTopLayers(QWidget *window);

} // namespace View
