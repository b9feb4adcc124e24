/*
 * Draws one drawer menu row from a fixed table of titles and icon base names. The data source
 * calls setCurrentIndexPath with the row, which loads the "_normal" and "_active" pixmaps and the
 * title. Each selection change then goes through setSelected_animated, which swaps the icon and
 * restyles the title. m_highlighted records which pixmap is shown, so isIconHighlighted reports
 * what is on screen. resizeEvent places both labels at fixed offsets.
 */
#include "shell/app/DrawerTableViewCell.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "platform/ui/Images.h"

#include <QLabel>

namespace {

struct MenuRow
{
    const char16_t *title;
    const char *icon;
};

// Order matches the drawer controller's rows 0 to 3: index 1 is the call-car row that
// DrawerViewController::kCallCarRow names, and index 2 is the orders row that refreseIndexAction
// selects.
constexpr MenuRow kMenu[] = {
    {u"拼车", "drawer_carpool"},
    {u"叫车", "drawer_callcar"},
    {u"订单", "drawer_order"},
    {u"迎春专题", "drawer_activity"},
};
constexpr int kIconSize = 24;

} // namespace

DrawerTableViewCell::DrawerTableViewCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, AppStyle::color(AppStyle::kDrawerBackground));
    setPalette(colours);
    m_leftImageView = new QLabel(this);
    m_rightTextView = new QLabel(this);
    StyleRole::set(m_rightTextView, StyleRole::DrawerTitle, StyleRole::Headline);
}

void DrawerTableViewCell::setCurrentIndexPath(const IndexPath &indexPath)
{
    // An out-of-range row returns early, so a reused cell keeps the icons and title it already
    // held.
    if (indexPath.row < 0 || indexPath.row >= int(std::size(kMenu)))
        return;
    const MenuRow &row = kMenu[indexPath.row];
    const QString icon = QString::fromLatin1(row.icon);
    m_normalIcon = Images::named(icon + QStringLiteral("_normal"));
    m_highlightedIcon = Images::named(icon + QStringLiteral("_active"));
    m_rightTextView->setText(QString::fromUtf16(row.title));
    // Follows the cell's current selection, so a dequeued cell that is still selected keeps its
    // lit icon.
    showIcon(isSelected());
    // The first row starts selected.
    if (indexPath.row == 0)
        showTitleChosen(true);
}

void DrawerTableViewCell::setSelected_animated(bool selected, bool animated)
{
    TableViewCell::setSelected_animated(selected, animated);
    showTitleChosen(selected);
    showIcon(selected);
}

void DrawerTableViewCell::showIcon(bool highlighted)
{
    m_highlighted = highlighted;
    const QPixmap &icon = highlighted ? m_highlightedIcon : m_normalIcon;
    m_leftImageView->setPixmap(icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DrawerTableViewCell::showTitleChosen(bool chosen)
{
    StyleRole::setSelected(m_rightTextView, chosen);
}

void DrawerTableViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // The icon sits 28 points in and is centred vertically: in a 58-high row its top is (58 - 24)
    // / 2 = 17. The title starts at 66 and stops 4 points short of the right edge.
    m_leftImageView->setGeometry(28, (height() - kIconSize) / 2, kIconSize, kIconSize);
    m_rightTextView->setGeometry(66, 0, width() - 70, height());
}
