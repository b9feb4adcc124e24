#include "mobility/callcar/CallCarConfirmView.h"

#include "core/ui/AppStyle.h"
#include "platform/ui/Images.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 200;

QLabel *placeLabel(QWidget *parent, const QString &icon, int y, int tag)
{
    auto *mark = new QLabel(parent);
    mark->setPixmap(Images::named(icon).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mark->setGeometry(20, y + 12, 16, 16);
    auto *label = new QLabel(parent);
    label->setGeometry(44, y, kWidth - 64, 40);
    label->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    View::setTag(label, tag);
    return label;
}

} // namespace

CallCarConfirmView::CallCarConfirmView(bool darkensWhenPressed, QWidget *parent) : QWidget(parent)
{
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("CallCarConfirmView { background: white; border-radius: 6px; }"));

    auto *title = new QLabel(QStringLiteral("确认订单"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 10, kWidth, 36);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: bold;").arg(AppStyle::css(AppStyle::kBrandRed)));

    m_fromFillLabel = placeLabel(this, QStringLiteral("ic_baidumap_start"), 50, kFromLabelTag);
    m_toFillLabel = placeLabel(this, QStringLiteral("ic_baidumap_destination"), 90, kToLabelTag);

    const QString pressed = AppStyle::css(darkensWhenPressed ? AppStyle::kBrandRedPressed : AppStyle::kBrandRed);
    m_confirmButton = new QPushButton(this);
    m_confirmButton->setGeometry(150, 142, 115, 44);
    m_confirmButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                                  " border-radius: 4px; font-size: 15px; }"
                                                  "QPushButton:pressed { background: %2; }")
                                       .arg(AppStyle::css(AppStyle::kBrandRed), pressed));
    View::setTag(m_confirmButton, kConfirmTag);

    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setGeometry(15, 142, 115, 44);
    m_cancelButton->setStyleSheet(QStringLiteral("QPushButton { background: #f0f0f0; color: #333333; border: none;"
                                                 " border-radius: 4px; font-size: 15px; }"
                                                 "QPushButton:pressed { background: #dddddd; }"));
    View::setTag(m_cancelButton, kCancelTag);
}
