#pragma once

#include <QWidget>

class QPushButton;

// The header of the recommended drivers, with the button that asks for another batch.
class RecommendHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit RecommendHeaderView(QWidget *parent = nullptr);
    QPushButton *changButton() const { return m_changButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *m_changButton;
};
