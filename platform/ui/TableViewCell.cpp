/*
 * Draws one table row as a widget and keeps its display state: selection, selection style,
 * accessory and separator. Each setter stores its value and asks for a repaint. paintEvent draws
 * the whole cell: a background that changes colour when the cell is highlighted, an optional
 * chevron, and a one-pixel bottom separator. The text label is created only when first asked for,
 * and layoutDefaultLabels resizes it whenever the cell's size or accessory changes.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QPainter>

namespace {
using PhoneLook::kCellMargin;
const QColor kSelectedBackground = Color::fromRGB(PhoneLook::kSelectedCell);
const QColor kSeparator = Color::fromRGB(PhoneLook::kSeparator);
} // namespace

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_separatorInset(kCellMargin)
{
    // paintEvent fills the whole rect itself, so Qt's automatic background fill is left off.
    setAutoFillBackground(false);
}

QLabel *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new QLabel(this);
        m_textLabel->setTextFormat(Qt::PlainText);
        // Mouse events pass through the label to the cell under it.
        m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Sizes the new label to the cell's current geometry; later sizes come through
        // resizeEvent.
        layoutDefaultLabels();
        m_textLabel->show();
    }
    return m_textLabel;
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessoryType = type;
    // The label's right margin depends on the accessory, so it is laid out again.
    layoutDefaultLabels();
    update();
}

// The animated flag is ignored; the change is repainted at once.
void TableViewCell::setSelected_animated(bool selected, bool)
{
    m_selected = selected;
    update();
}

void TableViewCell::setShowsSeparator(bool shows)
{
    m_showsSeparator = shows;
    update();
}

void TableViewCell::setSeparatorInset(int left)
{
    m_separatorInset = left;
    update();
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With SelectionStyle::None a selected cell keeps the Base palette colour.
    const bool highlighted = m_selected && m_selectionStyle != SelectionStyle::None;
    painter.fillRect(rect(), highlighted ? kSelectedBackground : palette().color(QPalette::Base));
    if (m_accessoryType == AccessoryType::DisclosureIndicator) {
        QPen pen(Color::fromRGB(PhoneLook::kChevron), 2);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing);
        // The tip sits kCellMargin in from the right edge, centred vertically; two 5-pixel strokes
        // meet there to form a ">".
        const QPointF tip(width() - kCellMargin, height() / 2.0);
        painter.drawLine(tip + QPointF(-5, -5), tip);
        painter.drawLine(tip + QPointF(-5, 5), tip);
    }
    // A one-pixel line on the bottom row, from the inset to the right edge.
    if (m_showsSeparator)
        painter.fillRect(QRect(m_separatorInset, height() - 1, width() - m_separatorInset, 1), kSeparator);
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutDefaultLabels();
}

void TableViewCell::layoutDefaultLabels()
{
    const int x = kCellMargin;
    if (m_textLabel) {
        const int right = m_accessoryType == AccessoryType::None ? kCellMargin : PhoneLook::kCellAccessoryWidth;
        // qMax keeps the width at 0 or more when the cell is narrower than both margins.
        m_textLabel->setGeometry(x, 0, qMax(0, width() - x - right), height());
    }
}
