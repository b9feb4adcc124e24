#include "mobility/callcar/RecommendHeaderView.h"

#include "core/ui/StyleRole.h"

#include <QLabel>
#include <QPushButton>

RecommendHeaderView::RecommendHeaderView(QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(QStringLiteral("推荐司机"), this);
    title->setObjectName(QStringLiteral("title"));
    StyleRole::set(title, StyleRole::Text, StyleRole::Callout);
    title->setGeometry(12, 8, 120, 44);
    m_changButton = new QPushButton(QStringLiteral("换一批"), this);
    StyleRole::set(m_changButton, StyleRole::OutlineButton, StyleRole::Body);
    resize(320, kHeight);
}

void RecommendHeaderView::resizeEvent(QResizeEvent *)
{
    m_changButton->setGeometry(width() - 92, 8, 80, 44);
}
