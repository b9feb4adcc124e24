/*
 * A picker wheel: rows stacked vertically and turned by dragging, clicking, the mouse wheel, the
 * arrow keys or typed digits, with the row at m_offset / kPickerRowHeight standing in the centre
 * band. Every change of row goes through settle, which stops any running animation, animates the
 * "offset" property to the destination and then snaps m_offset to the row's own position. m_target
 * is the row being settled to and m_told the last row reported; rowSelected is emitted only for
 * user turns (turnTo) that reach a row other than m_told. Typed digits gather in m_digits, which
 * every other input clears.
 */
#include "platform/ui/PickerWheel.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

using PhoneLook::kPickerRowHeight;
// Rows next to the band show whole; further out they fade away, so that no row shows cut off
// by the wheel's edges.
constexpr double kVisibleRows = 2.0;
// The phone's wheel look: black in the band, fading grey away from it, a light band between
// two hairlines, and the tint on the band's text while the keyboard turns this wheel.
const QColor kSelectedText = Color::fromRGB(PhoneLook::kBlack);
const QColor kOtherText = Color::fromRGB(PhoneLook::kSecondaryLabel);
const QColor kFocusedText = Color::fromRGB(PhoneLook::kTint);
const QColor kBand = Color::fromRGB(PhoneLook::kPickerBand);
const QColor kBandLine = Color::fromRGB(PhoneLook::kSeparator);

} // namespace

PickerWheel::PickerWheel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(PhoneLook::kPickerFontPixels);
    setFont(f);
}

void PickerWheel::setRows(int count, RowText text, bool cyclic)
{
    // A running animation would otherwise finish later and report a row from the old rows.
    stopSettling();
    m_count = std::max(0, count);
    m_text = std::move(text);
    m_cyclic = cyclic && m_count > 0;
    // The previous row stays selected when it still exists, else the nearest one: target 7 with 5
    // rows becomes 4. Setting m_told too means the new rows report nothing.
    m_target = m_told = std::clamp(m_target, 0, std::max(0, m_count - 1));
    m_offset = m_target * double(kPickerRowHeight);
    m_digits.clear();
    update();
}

QString PickerWheel::rowText(int row) const
{
    return m_text && row >= 0 && row < m_count ? m_text(row) : QString();
}

// With 5 cyclic rows, -1 becomes ((-1 % 5) + 5) % 5 = 4 and 7 becomes 2; a wheel that is not
// cyclic clamps instead.
int PickerWheel::normalized(int row) const
{
    if (m_count == 0)
        return 0;
    if (m_cyclic)
        return ((row % m_count) + m_count) % m_count;
    return std::clamp(row, 0, m_count - 1);
}

double PickerWheel::clampedOffset(double offset) const
{
    // A cyclic wheel may stand at any offset, since painting and hit testing wrap every row
    // through normalized.
    if (m_cyclic)
        return offset;
    return std::clamp(offset, 0.0, std::max(0, m_count - 1) * double(kPickerRowHeight));
}

void PickerWheel::setOffset(double offset)
{
    // Both dragging and the settling animation write the offset here, so neither can carry a wheel
    // that is not cyclic past its first or last row.
    m_offset = clampedOffset(offset);
    update();
}

void PickerWheel::selectRow(int row, bool animated)
{
    m_digits.clear();
    settle(row, animated, false);
    // The row is taken as already reported, so a later turn back onto it emits nothing.
    m_told = m_target;
}

void PickerWheel::turnTo(int row)
{
    settle(row, true, true);
}

void PickerWheel::settle(int row, bool animated, bool tell)
{
    stopSettling();
    if (m_count == 0)
        return;
    const int target = normalized(row);
    // A cyclic wheel turns the short way: to the copy of the row nearest to where it stands.
    double destination = target * double(kPickerRowHeight);
    if (m_cyclic) {
        const double period = m_count * double(kPickerRowHeight);
        // With 10 rows of height h, an offset of 21h and target 0: destination 0, (21h - 0) / 10h
        // = 2.1 rounds to 2, so the wheel animates to 20h, one row back, not 21 rows.
        destination += std::round((m_offset - destination) / period) * period;
    }
    m_target = target;
    auto done = [this, tell] {
        // Snapping back into the first lap keeps the offset of a cyclic wheel from growing without
        // bound; the picture is the same.
        m_offset = m_target * double(kPickerRowHeight);
        update();
        if (tell && m_target != m_told) {
            m_told = m_target;
            emit rowSelected(m_target);
        }
    };
    if (!animated) {
        done();
        return;
    }
    auto *animation = new ViewAnimation(this, kSettleSeconds, QEasingCurve::OutCubic);
    animation->animate(this, "offset", m_offset, destination);
    // Kept so that stopSettling can halt it when a new turn or a press comes before it ends.
    m_settle = animation;
    animation->start(done);
}

void PickerWheel::stopSettling()
{
    if (!m_settle)
        return;
    m_settle->stop();
    m_settle->deleteLater();
    m_settle = nullptr;
}

int PickerWheel::rowAt(QPoint point) const
{
    if (m_count == 0)
        return -1;
    // A point at the wheel's middle gives m_offset / h; each row height below it adds one row,
    // rounded to the nearest.
    const int row = int(std::lround((point.y() - height() / 2.0 + m_offset) / kPickerRowHeight));
    if (m_cyclic)
        return normalized(row);
    return row >= 0 && row < m_count ? row : -1;
}

QRect PickerWheel::selectionRect() const
{
    return QRect(0, (height() - kPickerRowHeight) / 2, width(), kPickerRowHeight);
}

QSize PickerWheel::sizeHint() const
{
    // Five rows: the band and kVisibleRows rows on each side of it.
    return QSize(kPickerRowHeight * 2, kPickerRowHeight * 5);
}

void PickerWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect band = selectionRect();
    painter.fillRect(band, kBand);
    painter.fillRect(QRect(0, band.top(), width(), 1), kBandLine);
    painter.fillRect(QRect(0, band.bottom(), width(), 1), kBandLine);
    if (m_count == 0)
        return;

    const double middle = height() / 2.0;
    // Rows further than kVisibleRows from the band are fully faded, so only these are painted.
    const int first = int(std::floor(m_offset / kPickerRowHeight - kVisibleRows));
    const int last = int(std::ceil(m_offset / kPickerRowHeight + kVisibleRows));
    const QFontMetrics metrics(font());
    for (int k = first; k <= last; ++k) {
        if (!m_cyclic && (k < 0 || k >= m_count))
            continue;
        const double centre = middle + k * double(kPickerRowHeight) - m_offset;
        const double distance = std::abs(centre - middle) / kPickerRowHeight;
        QColor colour = kOtherText;
        if (distance < 0.5)
            colour = hasFocus() ? kFocusedText : kSelectedText;
        else
            colour.setAlphaF(float(std::clamp(kVisibleRows - distance, 0.0, 1.0)));
        if (colour.alpha() == 0)
            continue;
        painter.setPen(colour);
        const QRectF row(PhoneLook::kPickerTextInset, centre - kPickerRowHeight / 2.0,
                         width() - 2 * PhoneLook::kPickerTextInset, kPickerRowHeight);
        const QString text = metrics.elidedText(m_text(normalized(k)), Qt::ElideRight, int(row.width()));
        painter.drawText(row, Qt::AlignCenter, text);
    }
}

void PickerWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    stopSettling();
    m_digits.clear();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position().toPoint();
    // The drag works from the press, not from each move, so the offset follows the pointer
    // exactly.
    m_pressOffset = m_offset;
    event->accept();
}

void PickerWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const int dy = event->position().toPoint().y() - m_pressPos.y();
    // Below the drag distance a press is a tap, which on release turns to the row under the
    // pointer.
    if (!m_dragging && std::abs(dy) >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging)
        setOffset(m_pressOffset - dy);
    event->accept();
}

void PickerWheel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        // A drag ends on the nearest row: an offset of 2.6h settles on row 3.
        turnTo(int(std::lround(m_offset / kPickerRowHeight)));
    } else if (const int row = rowAt(event->position().toPoint()); row >= 0) {
        turnTo(row);
    }
    event->accept();
}

void PickerWheel::wheelEvent(QWheelEvent *event)
{
    if (m_count == 0)
        return event->ignore();
    m_digits.clear();
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / kWheelNotch;
    // Partial deltas from fine-grained wheels add up until a whole notch; integer division keeps a
    // remainder of either sign for the next event.
    m_wheelRemainder -= notches * kWheelNotch;
    // Turning the wheel away (up) brings the earlier rows down into the band.
    if (notches != 0)
        turnTo(m_target - notches);
    event->accept();
}

void PickerWheel::keyPressEvent(QKeyEvent *event)
{
    if (m_count > 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_digits.clear();
        // Up brings the earlier row into the band.
        turnTo(m_target + (event->key() == Qt::Key_Up ? -1 : 1));
        return event->accept();
    }
    const QString text = event->text();
    // A digit is consumed only when typeDigit can use it; otherwise the key goes on to QWidget
    // with the collection cleared.
    if (text.size() == 1 && text.at(0).isDigit() && typeDigit(text.at(0)))
        return event->accept();
    m_digits.clear();
    QWidget::keyPressEvent(event);
}

bool PickerWheel::typeDigit(QChar digit)
{
    if (!m_lookup || m_count == 0)
        return false;
    QString digits = m_digits + digit;
    if (digits.size() > m_maxDigits)
        digits = digit;
    int row = m_lookup(digits);
    // A full collection that names nothing gives way to the digit just typed.
    if (row < 0 && digits.size() > 1 && digits.size() == m_maxDigits) {
        digits = digit;
        row = m_lookup(digits);
    }
    // A collection that has reached its full length starts over with the next digit.
    m_digits = digits.size() < m_maxDigits ? digits : QString();
    if (row >= 0)
        turnTo(row);
    return true;
}

void PickerWheel::setDigitLookup(DigitLookup lookup, int maxDigits)
{
    m_lookup = std::move(lookup);
    m_maxDigits = std::max(1, maxDigits);
    m_digits.clear();
}

void PickerWheel::focusInEvent(QFocusEvent *event)
{
    m_digits.clear();
    QWidget::focusInEvent(event);
    // The band's text takes the tint while the wheel has the focus, so it is repainted on focus in
    // and on focus out.
    update();
}

void PickerWheel::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
