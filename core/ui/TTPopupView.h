#pragma once

#include <QWidget>

// The dimmed backdrop behind popups: black at the view's alpha, under a radial gradient from
// clear in the middle to 75 % black at the shorter side's distance (invisible on black).
class TTPopupView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
public:
    explicit TTPopupView(QWidget *parent = nullptr);

    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_alpha = 1.0;
};
