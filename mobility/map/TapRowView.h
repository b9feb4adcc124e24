#pragma once

#include <QWidget>

// A plain row that reports a finger lifted inside it. Like a button, the keyboard reaches it
// with Tab and taps it with Space.
class TapRowView : public QWidget
{
    Q_OBJECT
public:
    explicit TapRowView(QWidget *parent = nullptr);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
