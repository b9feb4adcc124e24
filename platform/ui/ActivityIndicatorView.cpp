/*
 * Draws twelve spokes whose opacity fades around the circle and, every 80 ms while running, moves
 * which spoke is brightest, so the brightness seems to turn.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QPainter>

namespace {
constexpr int kSpokes = 12;
}

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget *parent) : QWidget(parent), m_style(style)
{
    resize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    // Starts hidden; only startAnimating shows it.
    hide();
}

void ActivityIndicatorView::startAnimating()
{
    m_timer.start();
    show();
    // Keeps the spinner above siblings created after it.
    raise();
}

void ActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    hide();
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal radius = qMin(width(), height()) / 2.0;
    const QColor base = Color::fromRGB(m_style == Style::Gray ? PhoneLook::kSpinnerGrey : PhoneLook::kWhite);
    for (int i = 0; i < kSpokes; ++i) {
        QColor color = base;
        // (i - m_step) mod 12 runs 0 to 11: spoke m_step gets the faintest alpha, 0.25, and the
        // spoke just before it the fullest, 1.0.
        color.setAlphaF(0.25 + 0.75 * ((i + kSpokes - m_step) % kSpokes) / (kSpokes - 1.0));
        painter.setPen(QPen(color, radius / 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / kSpokes);
    }
}
