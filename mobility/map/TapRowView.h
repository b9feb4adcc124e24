#pragma once

#include <QWidget>

// A plain row that reports a finger lifted inside it.
class TapRowView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
