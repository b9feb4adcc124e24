/*
 * Shows one seat as a centred round picture over a two-line name area and turns mouse input into
 * tap and long-press signals. A press starts a one-second timer only when long presses are
 * enabled. If the timer fires first, a long press is emitted and that press's release emits
 * nothing. Otherwise a release inside the cell emits a tap.
 */
#include "mobility/carpool/CarpoolSeatCell.h"

#include "core/ui/RoundPicture.h"
#include "core/ui/StyleRole.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

CarpoolSeatCell::CarpoolSeatCell(int position, Tag tag, QWidget *parent)
    : QWidget(parent), m_position(position), m_tag(tag), m_pressTimer(new QTimer(this))
{
    m_avatar = new RoundPicture(this);
    m_avatar->setFixedSize(kAvatarSize, kAvatarSize);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StyleRole::set(m_nameLabel, StyleRole::FaintText, StyleRole::Small);
    m_pressTimer->setSingleShot(true);
    m_pressTimer->setInterval(kLongPressMs);
    connect(m_pressTimer, &QTimer::timeout, this, [this] {
        // Set before the signal so that the coming release knows this press already reported.
        m_longPressFired = true;
        emit longPressed(this);
    });
}

void CarpoolSeatCell::setCreatorMark(bool shown)
{
    // The mark is built once, on first show. Later calls only show or hide it.
    if (shown && !m_mark) {
        m_mark = new QLabel(this);
        m_mark->setPixmap(Images::named(QStringLiteral("ic_carpooling_creater_mark"))
                              .scaled(10, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_mark->setFixedSize(10, 10);
        // Once a mark exists the name stays left-aligned, even while the mark is hidden.
        m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    if (m_mark)
        m_mark->setVisible(shown);
}

void CarpoolSeatCell::mousePressEvent(QMouseEvent *event)
{
    // Each press starts clean, so an earlier long press cannot swallow this tap.
    m_longPressFired = false;
    if (m_longPressEnabled)
        m_pressTimer->start();
    event->accept();
}

void CarpoolSeatCell::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressTimer->stop();
    event->accept();
    // Dragging off the cell before release cancels the tap.
    if (!m_longPressFired && rect().contains(event->position().toPoint()))
        emit tapped(this);
}

void CarpoolSeatCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_avatar->move((width() - kAvatarSize) / 2, 0);
    const int top = kAvatarSize + 2;
    // A shown mark takes the first 12 pixels of the name row, and the name shifts right by that
    // much.
    if (m_mark && !m_mark->isHidden()) {
        m_mark->move(0, top + 3);
        m_nameLabel->setGeometry(12, top, width() - 12, 34);
    } else {
        m_nameLabel->setGeometry(0, top, width(), 34);
    }
}
