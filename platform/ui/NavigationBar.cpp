/*
 * Builds a bar with a centred title and up to two buttons from a NavigationItem. The buttons are
 * rebuilt when the item changes, the tint changes or a new item is set. BarButton::make() styles
 * each tool button from a BarButtonItem and restyles it on every change. With no left item but a
 * back title, a drawn back item is made whose trigger is sent out as backTapped. relayout() places
 * everything after each rebuild and resize.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/ScreenSize.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

void styleButton(QToolButton *button, BarButtonItem *item, const QColor &barTint)
{
    // The item's own tint wins over the bar's; an invalid item tint counts as none.
    const QColor tint = item->tintColor().isValid() ? item->tintColor() : barTint;
    button->setText(item->title());
    if (!item->image().isNull()) {
        const QPixmap pixmap = Images::tinted(item->image(), tint);
        button->setIcon(QIcon(pixmap));
        // The icon keeps its device-independent size but is capped at the bar's image square.
        button->setIconSize(pixmap.deviceIndependentSize().toSize().boundedTo(
            QSize(PhoneLook::kBarItemImageSize, PhoneLook::kBarItemImageSize)));
        button->setToolButtonStyle(item->title().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    } else {
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setEnabled(item->isEnabled());
    button->setAccessibleName(item->accessibilityLabel());
    // The tint is the bar's or the item's, not the phone's: it comes with the palette, under the
    // sheet's part.
    QColor disabledTint = tint;
    disabledTint.setAlpha(PhoneLook::kDisabledItemAlpha);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, tint);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledTint);
    button->setPalette(palette);
    button->adjustSize();
}

// The back item's arrow, drawn here so that every bar has it whatever the application ships;
// the bar tints it like any item image.
QPixmap backChevron()
{
    // Drawn in black because Images::tinted() keeps only the shape and fills it with the tint, so
    // this colour never shows.
    QPixmap pixmap(13, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Color::fromRGB(PhoneLook::kBlack), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(11, 2), QPointF(2, 11), QPointF(11, 20)}));
    return pixmap;
}

} // namespace

QAbstractButton *BarButton::make(BarButtonItem *item, const QColor &tint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // A finger needs the whole square, however small the image or title.
    button->setMinimumSize(PhoneLook::kTouchTarget, PhoneLook::kTouchTarget);
    PhoneSheet::set(button, PhoneSheet::BarButton);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    styleButton(button, item, tint);
    QPointer<BarButtonItem> guard(item);
    QObject::connect(button, &QToolButton::clicked, item, [guard] {
        if (guard)
            guard->trigger();
    });
    // Restyles with the tint given at creation; the button as context ends the link when the
    // button goes.
    QObject::connect(item, &BarButtonItem::changed, button, [button, item, tint] { styleButton(button, item, tint); });
    return button;
}

NavigationBar::Appearance &NavigationBar::appearance()
{
    // Defaults read by each new bar when it is built, so later changes reach only bars built
    // afterwards. backButtonTitleHidden is the exception, since rebuild() reads it each time.
    static Appearance defaults{Color::fromRGB(PhoneLook::kBarBackground), Color::fromRGB(PhoneLook::kTint),
                               Color::fromRGB(PhoneLook::kBlack)};
    return defaults;
}

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_barTint(appearance().barTintColor), m_tint(appearance().tintColor), m_title(new QLabel(this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPixelSize(PhoneLook::kBarTitleFontPixels);
    font.setBold(true);
    m_title->setFont(font);
    PhoneSheet::install(this);
    resize(ScreenSize::kWidth, PhoneLook::kBarHeight);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, appearance().titleColor);
    m_title->setPalette(palette);
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    rebuild();
}

void NavigationBar::setItem(NavigationItem *item, const QString &backTitle)
{
    // Drops every connection from the old item to this bar, so its changes no longer rebuild it.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    m_backTitle = backTitle;
    if (item)
        connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild);
    rebuild();
}

QAbstractButton *NavigationBar::makeButton(BarButtonItem *item)
{
    QAbstractButton *button = BarButton::make(item, m_tint, this);
    button->show();
    return button;
}

void NavigationBar::rebuild()
{
    // The QPointers are null once their buttons are gone, and deleting null does nothing.
    delete m_leftButton.data();
    delete m_rightButton.data();
    m_title->setText(m_item ? m_item->title() : QString());
    m_leftIsBack = false;
    // An explicit left item takes the back button's place.
    if (m_item && m_item->leftBarButtonItem()) {
        m_leftButton = makeButton(m_item->leftBarButtonItem());
    } else if (m_item && !m_backTitle.isEmpty()) {
        // Parented to the navigation item and deleted once its button is destroyed, so rebuilds
        // don't pile up back items.
        auto *back = new BarButtonItem(backChevron(), m_item);
        if (!appearance().backButtonTitleHidden)
            back->setTitle(m_backTitle);
        back->setAccessibilityLabel(QStringLiteral("返回"));
        connect(back, &BarButtonItem::triggered, this, &NavigationBar::backTapped);
        m_leftButton = makeButton(back);
        m_leftIsBack = true;
        connect(m_leftButton, &QObject::destroyed, back, &QObject::deleteLater);
    }
    if (m_item && m_item->rightBarButtonItem())
        m_rightButton = makeButton(m_item->rightBarButtonItem());
    relayout();
}

void NavigationBar::relayout()
{
    using namespace PhoneLook;
    const auto itemWidth = [](QAbstractButton *button) {
        return qBound(kTouchTarget, button->sizeHint().width(), kBarItemMaxWidth);
    };
    int leftEdge = kBarMargin, rightEdge = width() - kBarMargin;
    if (m_leftButton) {
        m_leftButton->setGeometry(kBarMargin, 0, itemWidth(m_leftButton), kBarHeight);
        // QRect::right() is x + width - 1, hence the + 1.
        leftEdge = m_leftButton->geometry().right() + 1;
    }
    if (m_rightButton) {
        const int w = itemWidth(m_rightButton);
        m_rightButton->setGeometry(width() - kBarMargin - w, 0, w, kBarHeight);
        rightEdge = m_rightButton->geometry().left();
    }
    // Centred on the bar, narrowed symmetrically so it never runs under an item.
    const int half = qMax(0, qMin(width() / 2 - leftEdge, rightEdge - width() / 2));
    // Worked: width 320 and margin 8 give a leftEdge of 68 for a left button 60 wide, and a
    // 44-wide right button starts at 268. half = min(160-68, 268-160) = 92, so the title spans 68
    // to 252.
    m_title->setGeometry(width() / 2 - half, 0, 2 * half, kBarHeight);
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barTint);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Edges and title depend on the width, so each resize places them again.
    relayout();
}
