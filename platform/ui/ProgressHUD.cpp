/*
 * Puts an overlay over one widget: a centred rounded box holding a spinner, an optional custom
 * view and a word-wrapped label, laid out again by refresh() whenever the mode, text, custom view
 * or the covered widget's size changes. The overlay is a child of the covered widget, so the
 * static helpers find overlays by walking that widget's children and skipping any whose m_hiding
 * is set. Showing and hiding can fade through an opacity effect. Hiding always ends in done(),
 * which emits wasHidden and, when removal on hide is set, stops watching the view and deletes the
 * overlay later.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/View.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

// Members are initialised in their declaration order, which makes m_box before the layout, spinner
// and label that are created inside it.
ProgressHUD::ProgressHUD(QWidget *view)
    : QWidget(view), m_box(new QWidget(this)), m_boxLayout(new QVBoxLayout(m_box)),
      m_spinner(new ActivityIndicatorView(ActivityIndicatorView::Style::White, m_box)), m_label(new QLabel(m_box))
{
    using namespace PhoneLook;
    m_boxLayout->setContentsMargins(kHudPadding, kHudPadding, kHudPadding, kHudPadding);
    m_boxLayout->setSpacing(kHudSpacing);
    m_spinner->setFixedSize(kHudSpinnerSize, kHudSpinnerSize);
    m_boxLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_boxLayout->addWidget(m_label, 0, Qt::AlignHCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    // The overlay holds the phone's sheet itself, nearer to its widgets than any screen's.
    PhoneSheet::set(this, PhoneSheet::Toast);
    PhoneSheet::install(this);
    // The plain QWidget::hide, not hide(bool): m_hiding stays false, so a new overlay is still
    // found by allHUDsForView, and done() does not run.
    QWidget::hide();
    setGeometry(view->rect());
    // The view's resize events reach eventFilter, which keeps the overlay covering the whole view.
    view->installEventFilter(this);
    refresh();
}

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *view, bool animated)
{
    auto *hud = new ProgressHUD(view);
    // Removal on hide makes an overlay made here delete itself once hidden, so the caller never
    // has to.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(animated);
    return hud;
}

QList<ProgressHUD *> ProgressHUD::allHUDsForView(QWidget *view)
{
    QList<ProgressHUD *> huds;
    if (!view)
        return huds;
    // children() keeps insertion order, and raise() (called by show) moves a widget to the end, so
    // the most recently shown overlay comes last.
    for (QObject *child : view->children()) {
        auto *hud = qobject_cast<ProgressHUD *>(child);
        // An overlay that is fading out, or waiting for its deferred deletion, is already skipped
        // here.
        if (hud && !hud->m_hiding)
            huds.append(hud);
    }
    return huds;
}

ProgressHUD *ProgressHUD::HUDForView(QWidget *view)
{
    const auto huds = allHUDsForView(view);
    return huds.isEmpty() ? nullptr : huds.last();
}

bool ProgressHUD::hideHUDForView(QWidget *view, bool animated)
{
    ProgressHUD *hud = HUDForView(view);
    if (!hud)
        return false;
    // Set here too, for an overlay made with the constructor directly, so that hiding it through
    // its view also deletes it.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

int ProgressHUD::hideAllHUDsForView(QWidget *view, bool animated)
{
    const auto huds = allHUDsForView(view);
    // Only overlays not already hiding are listed, so the count returned is the number asked to
    // hide now.
    for (ProgressHUD *hud : huds) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return int(huds.size());
}

QList<ProgressHUD *> ProgressHUD::timedHUDsUnder(QWidget *root)
{
    QList<ProgressHUD *> huds;
    if (!root)
        return huds;
    // findChildren searches recursively, so overlays on nested views are found too.
    for (ProgressHUD *hud : root->findChildren<ProgressHUD *>()) {
        if (hud->m_hidesItself)
            huds.append(hud);
    }
    return huds;
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    refresh();
}

QString ProgressHUD::labelText() const
{
    return m_label->text();
}

void ProgressHUD::setLabelText(const QString &text)
{
    m_label->setText(text);
    refresh();
}

void ProgressHUD::setCustomView(QWidget *view)
{
    // Deleting through the guard does nothing when there was no previous view or it has already
    // gone.
    delete m_customView.data();
    m_customView = view;
    if (view) {
        view->setParent(m_box);
        // Index 1 places the custom view between the spinner (index 0) and the label.
        m_boxLayout->insertWidget(1, view, 0, Qt::AlignHCenter);
    }
    refresh();
}

void ProgressHUD::refresh()
{
    if (m_mode == Mode::Indeterminate)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    if (m_customView)
        m_customView->setVisible(m_mode == Mode::CustomView);
    m_label->setVisible(!m_label->text().isEmpty());
    m_label->ensurePolished();
    // Word-wrapped labels guess a narrow width; give the text its own width up to the limit.
    const int maxWidth = qMax(100, width() - 80);
    m_label->setFixedWidth(qMin(m_label->fontMetrics().horizontalAdvance(m_label->text()) + 4, maxWidth));
    m_box->adjustSize();
    // Text mode has no minimum size; the other modes grow the box to a square of at least
    // kHudMinimumSize.
    const int least = m_mode == Mode::Text ? 0 : PhoneLook::kHudMinimumSize;
    const QSize size = m_box->sizeHint().expandedTo(QSize(least, least));
    // Centred in the overlay; with an odd leftover, integer division puts the extra pixel below
    // and to the right.
    m_box->setGeometry(
        QRect(QPoint(0, 0), size).translated((width() - size.width()) / 2, (height() - size.height()) / 2));
}

void ProgressHUD::show(bool animated)
{
    // Clearing m_hiding makes the overlay findable through its view again.
    m_hiding = false;
    // Raising also moves the overlay to the end of its view's children, so HUDForView returns it.
    raise();
    QWidget::show();
    refresh();
    if (!animated)
        return;
    auto *anim = new ViewAnimation(this, kFadeSeconds);
    anim->animate(View::effect(this), "opacity", 0.0, 1.0);
    // The guard covers an overlay deleted before the fade ends. The effect is dropped only if no
    // hide has started meanwhile, because a fade-out still needs it.
    QPointer<ProgressHUD> self(this);
    anim->start([self] {
        if (self && !self->m_hiding)
            View::dropIdleEffect(self);
    });
}

void ProgressHUD::hide(bool animated)
{
    // A second hide while one is under way is ignored.
    if (m_hiding)
        return;
    m_hiding = true;
    if (!animated) {
        done();
        return;
    }
    auto *anim = new ViewAnimation(this, kFadeSeconds);
    // The fade-out starts from the current opacity, so a fade-in cut short fades out from where it
    // had reached.
    anim->animate(View::effect(this), "opacity", View::alpha(this), 0.0);
    QPointer<ProgressHUD> self(this);
    anim->start([self] {
        if (self)
            self->done();
    });
}

void ProgressHUD::hide(bool animated, double seconds)
{
    // Marks the overlay for timedHUDsUnder until done() clears the mark.
    m_hidesItself = true;
    QPointer<ProgressHUD> self(this);
    // The timer takes this overlay as its context, so it never fires after the overlay is deleted;
    // the guard checks it again.
    QTimer::singleShot(Animation::scaledMs(seconds), this, [self, animated] {
        if (self)
            self->hide(animated);
    });
}

void ProgressHUD::done()
{
    m_hidesItself = false;
    QWidget::hide();
    emit wasHidden();
    if (m_removeOnHide) {
        // The filter is removed now, so resizes that arrive before the deferred deletion no longer
        // lay the overlay out.
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        deleteLater();
    }
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        refresh();
    }
    // Returning false lets the view handle every event itself.
    return false;
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::fromRGB(PhoneLook::kHudBox));
    // Only the box is painted; the rest of the overlay is transparent but still takes the input.
    painter.drawRoundedRect(m_box->geometry(), PhoneLook::kHudCornerRadius, PhoneLook::kHudCornerRadius);
}

void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps presses and releases from reaching the covered view.
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
