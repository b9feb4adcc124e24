/*
 * Builds the fixed 280 by 200 confirmation popup using absolute geometry. It holds a centred
 * title, one row for the start and one for the end (each a small icon beside a name label), and
 * cancel left and confirm right on one line at y 142. Labels and buttons are kept as members and
 * also tagged, so callers can reach them either way. The confirm button gets no text here; its
 * owner fills it.
 */
#include "mobility/callcar/CallCarConfirmView.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "platform/ui/Images.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 200;

// Makes one place row at y. The 16-point icon sits 12 below the row top, which centres it against
// the 40-high label. The label runs from x 44 to 20 short of the right edge, so its width is 280 -
// 64 = 216.
QLabel *placeLabel(QWidget *parent, const QString &icon, int y, int tag)
{
    auto *mark = new QLabel(parent);
    mark->setPixmap(Images::named(icon).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mark->setGeometry(20, y + 12, 16, 16);
    auto *label = new QLabel(parent);
    label->setGeometry(44, y, kWidth - 64, 40);
    StyleRole::set(label, StyleRole::Text, StyleRole::Callout);
    View::setTag(label, tag);
    return label;
}

} // namespace

CallCarConfirmView::CallCarConfirmView(bool darkensWhenPressed, QWidget *parent) : QWidget(parent)
{
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(this, StyleRole::Dialog);

    auto *title = new QLabel(QStringLiteral("确认订单"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 10, kWidth, 36);
    StyleRole::set(title, StyleRole::AccentHeading, StyleRole::Title);

    m_fromFillLabel = placeLabel(this, QStringLiteral("ic_baidumap_start"), 50, kFromLabelTag);
    m_toFillLabel = placeLabel(this, QStringLiteral("ic_baidumap_destination"), 90, kToLabelTag);

    m_confirmButton = new QPushButton(this);
    // Right-aligned: the left edge is the popup width less the inset and the button width,
    // mirroring the cancel button's inset on the left.
    m_confirmButton->setGeometry(kWidth - AppStyle::kContentInset - AppStyle::kPopupButtonWidth, 142,
                                 AppStyle::kPopupButtonWidth, AppStyle::kTouchTarget);
    // Picks the style that darkens under the finger or the steady one, as the constructor argument
    // asks.
    StyleRole::set(m_confirmButton, darkensWhenPressed ? StyleRole::PrimaryButton : StyleRole::SteadyPrimaryButton,
                   StyleRole::Callout);
    View::setTag(m_confirmButton, kConfirmTag);

    m_cancelButton = new QPushButton(UIViewController_TTPopupView::kCancelTitle, this);
    m_cancelButton->setGeometry(AppStyle::kContentInset, 142, AppStyle::kPopupButtonWidth, AppStyle::kTouchTarget);
    StyleRole::set(m_cancelButton, StyleRole::SecondaryButton, StyleRole::Callout);
    View::setTag(m_cancelButton, kCancelTag);
}
