/*
 * Keeps one application-wide event filter that watches the kind of each press and every focus
 * change, and puts a Ring child widget on the control the keyboard focused. The filter records
 * whether the last press was a key; on FocusIn it either calls showOn or removes the ring, a
 * FocusOut from the target removes it unless the window or a popup only took focus for a time, and
 * a Resize of the target resizes the ring. m_target and m_ring are guarded pointers, so a deleted
 * control and its ring leave both null. The ring's painting reads the property that setRound sets
 * on the control.
 */
#include "core/ui/FocusRing.h"

#include "core/ui/AppStyle.h"
#include "platform/ui/PhoneStyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr const char *kRingName = "focusRing";
constexpr const char *kRoundProperty = "focusRingRound";

class Ring : public QWidget
{
public:
    // The ring covers the whole target. It lets mouse events through to the control. It never
    // takes focus, so it cannot feed the filter a FocusIn of its own. raise keeps it above the
    // control's other children.
    explicit Ring(QWidget *target) : QWidget(target)
    {
        setObjectName(QLatin1String(kRingName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(target->rect());
        show();
        raise();
    }

protected:
    // Two strokes are drawn. The outer pen, of width w, is inset by w/2 so that all of it lies
    // inside the widget. A 1-pixel inner line sits just inside it. With w = 2, the outer pen
    // covers pixels 0..2 and the inner one is centred at 2.5.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        const qreal w = AppStyle::kFocusRingWidth;
        const QPen outer(AppStyle::color(AppStyle::kFocusRingOuter), w);
        const QPen inner(AppStyle::color(AppStyle::kFocusRingInner), 1);
        if (parentWidget()->property(kRoundProperty).toBool()) {
            // A control that is not square gets a centred circle: a 40×30 control gives side 30 at
            // x offset 5.
            const qreal side = qMin(width(), height());
            const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
            painter.setPen(outer);
            painter.drawEllipse(circle.adjusted(w / 2, w / 2, -w / 2, -w / 2));
            painter.setPen(inner);
            painter.drawEllipse(circle.adjusted(w + 0.5, w + 0.5, -w - 0.5, -w - 0.5));
            return;
        }
        const qreal r = AppStyle::kFocusRingRadius;
        painter.setPen(outer);
        painter.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), r, r);
        painter.setPen(inner);
        // The inner radius r − w keeps the inner corners concentric with the outer ones.
        painter.drawRoundedRect(QRectF(rect()).adjusted(w + 0.5, w + 0.5, -w - 0.5, -w - 0.5), r - w, r - w);
    }
};

// The focus moves as the keyboard moves it: by Tab, or back to where it was when a popup goes.
bool alongTheKeys(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

void FocusRing::install()
{
    // The function-local static builds the filter on the first call only, so later install calls
    // add no second filter. Its qApp parent keeps it alive as long as the application.
    static FocusRing *ring = [] {
        auto *r = new FocusRing;
        r->setParent(qApp);
        qApp->installEventFilter(r);
        // The phone's style draws no focus frame of its own: the ring is the one focus look.
        PhoneStyle::install();
        return r;
    }();
    Q_UNUSED(ring)
}

QWidget *FocusRing::ringOf(const QWidget *widget)
{
    // Only direct children are searched, so a ring on a nested child of `widget` does not count as
    // its own.
    return widget ? widget->findChild<QWidget *>(QLatin1String(kRingName), Qt::FindDirectChildrenOnly) : nullptr;
}

void FocusRing::setRound(QWidget *control)
{
    control->setProperty(kRoundProperty, true);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    // Every case returns false, so the filter only watches and never eats an event.
    switch (event->type()) {
    case QEvent::KeyPress:
        m_byKeyboard = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        m_byKeyboard = false;
        break;
    case QEvent::FocusIn:
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            // The ring shows only when the last press was a key and the reason is Tab, Backtab or
            // a popup closing. Focus given by a click or set by the program removes it.
            if (m_byKeyboard && alongTheKeys(static_cast<QFocusEvent *>(event)->reason()))
                showOn(widget);
            else
                remove();
        }
        break;
    case QEvent::FocusOut: {
        // Focus that only leaves with its window comes back to the same control.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == m_target && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            remove();
        break;
    }
    case QEvent::Resize:
        // The ring is placed by geometry, not by a layout, so it must follow the target's size
        // here.
        if (watched == m_target && m_ring)
            m_ring->setGeometry(m_target->rect());
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::showOn(QWidget *widget)
{
    // Refocusing the same control keeps the ring it already has instead of building another.
    if (widget == m_target && m_ring)
        return;
    remove();
    m_target = widget;
    m_ring = new Ring(widget);
}

void FocusRing::remove()
{
    // Deleting the ring nulls the guarded m_ring by itself. Deleting null does nothing.
    delete m_ring.data();
    m_target = nullptr;
}
