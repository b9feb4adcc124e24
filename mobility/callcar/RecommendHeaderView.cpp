#include "mobility/callcar/RecommendHeaderView.h"

#include "core/ui/AppStyle.h"

#include <QLabel>
#include <QPushButton>

RecommendHeaderView::RecommendHeaderView(QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(QStringLiteral("推荐司机"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    title->setGeometry(12, 8, 120, 44);
    m_changButton = new QPushButton(QStringLiteral("换一批"), this);
    m_changButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1;"
                                                " border-radius: 4px; background: white; font-size: 14px; }"
                                                "QPushButton:pressed { background: #fbe3e3; }")
                                     .arg(AppStyle::css(AppStyle::kBrandRed)));
    resize(320, kHeight);
}

void RecommendHeaderView::resizeEvent(QResizeEvent *)
{
    m_changButton->setGeometry(width() - 92, 8, 80, 44);
}
