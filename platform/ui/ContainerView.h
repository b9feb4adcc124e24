#pragma once

#include <QWidget>
#include <functional>

// The view of a container controller: it lays its children out again whenever it is resized.
class ContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit ContainerView(std::function<void()> layout, QWidget *parent = nullptr)
        : QWidget(parent), m_layout(std::move(layout))
    {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_layout)
            m_layout();
    }

private:
    std::function<void()> m_layout;
};
