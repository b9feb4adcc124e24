#pragma once

#include <QTimer>
#include <QWidget>

// The small turning spinner shown while something loads. Hidden whenever it is not turning.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Gray, White };

    explicit ActivityIndicatorView(Style style = Style::Gray, QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
    QTimer m_timer;
    int m_step = 0;
};
