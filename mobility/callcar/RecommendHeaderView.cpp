/*
 * Makes the screen-wide header row, with a fixed title on the left and the "换一批" button, which
 * resizeEvent keeps right-aligned, 80 wide and inset from the right edge.
 */
#include "mobility/callcar/RecommendHeaderView.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "platform/ui/ScreenSize.h"

#include <QLabel>
#include <QPushButton>

RecommendHeaderView::RecommendHeaderView(QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(QStringLiteral("推荐司机"), this);
    title->setObjectName(QStringLiteral("title"));
    StyleRole::set(title, StyleRole::Text, StyleRole::Callout);
    title->setGeometry(AppStyle::kRowInset, 8, 120, AppStyle::kTouchTarget);
    m_changButton = new QPushButton(QStringLiteral("换一批"), this);
    StyleRole::set(m_changButton, StyleRole::OutlineButton, StyleRole::Body);
    resize(ScreenSize::kWidth, kHeight);
}

void RecommendHeaderView::resizeEvent(QResizeEvent *)
{
    m_changButton->setGeometry(width() - AppStyle::kRowInset - 80, 8, 80, AppStyle::kTouchTarget);
}
