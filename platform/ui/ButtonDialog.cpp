/*
 * Runs the life of a non-blocking button dialog. showOver() picks and covers the host window,
 * presentWhenToastsHaveGone() waits for timed HUDs there to go, then builds the panel, adds the
 * dialog to a static list and fades it in. A press goes through dismissWithClickedButtonIndex(),
 * which releases the keyboard, tells the subclass and the callback, then fades out, leaves the
 * list and deletes the dialog. The list holds QPointers, so dialogs deleted elsewhere turn null
 * and are skipped.
 */
#include "platform/ui/ButtonDialog.h"

#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/FocusTrap.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
QList<QPointer<ButtonDialog>> &shown()
{
    // Oldest first, in the order dialogs are presented.
    static QList<QPointer<ButtonDialog>> list;
    return list;
}
} // namespace

ButtonDialog::ButtonDialog() : QWidget(nullptr)
{
    PhoneSheet::install(this);
}

QAbstractButton *ButtonDialog::buttonAtIndex(int index) const
{
    // Null for an index out of range or a button that makeButton() has not yet built.
    return m_buttons.value(index);
}

QList<ButtonDialog *> ButtonDialog::visibleDialogs()
{
    QList<ButtonDialog *> out;
    for (const auto &d : shown()) {
        // A dialog fading out after a press is left out, though it stays in the list until its
        // fade ends.
        if (d && !d->m_dismissing)
            out.append(d);
    }
    return out;
}

int ButtonDialog::addTitle(const QString &title)
{
    m_titles.append(title);
    // A null slot keeps m_buttons as long as m_titles until makeButton() fills it.
    m_buttons.append(nullptr);
    return int(m_titles.size() - 1);
}

QAbstractButton *ButtonDialog::makeButton(int index, QWidget *parent, PhoneSheet::Part part)
{
    auto *button = new QPushButton(m_titles.value(index), parent);
    button->setFixedHeight(PhoneLook::kDialogButtonHeight);
    QFont font = button->font();
    font.setPixelSize(PhoneLook::kDialogButtonFontPixels);
    // Only the cancel button is bold; with no cancel button (-1) none is.
    font.setBold(index == m_cancelIndex);
    button->setFont(font);
    PhoneSheet::set(button, part);
    connect(button, &QPushButton::clicked, this, [this, index] { dismissWithClickedButtonIndex(index, true); });
    m_buttons[index] = button;
    return button;
}

void ButtonDialog::showOver(QWidget *host)
{
    QWidget *window = host ? host->window() : nullptr;
    // With no host window, the key window is covered instead.
    if (!window && Window::keyWindow())
        window = Window::keyWindow()->widget();
    if (window) {
        setParent(window);
        setGeometry(window->rect());
        // Follows the window's resizes through eventFilter(), so the backdrop keeps covering it.
        window->installEventFilter(this);
        View::markTopLayer(this);
    } else {
        // With no window at all it stands alone at the phone's size.
        resize(Window::kWidth, Window::kHeight);
    }
    presentWhenToastsHaveGone();
}

void ButtonDialog::presentWhenToastsHaveGone()
{
    if (m_presented || m_dismissing)
        return;
    // Waits on the first toast only; when it hides or is destroyed this runs again and checks for
    // any that remain. If both signals fire, the m_presented guard stops the second run.
    if (m_waitsForToasts) {
        const QList<ProgressHUD *> toasts = ProgressHUD::timedHUDsUnder(parentWidget());
        if (!toasts.isEmpty()) {
            ProgressHUD *toast = toasts.first();
            connect(toast, &ProgressHUD::wasHidden, this, &ButtonDialog::presentWhenToastsHaveGone,
                    Qt::SingleShotConnection);
            connect(toast, &QObject::destroyed, this, &ButtonDialog::presentWhenToastsHaveGone, Qt::QueuedConnection);
            return;
        }
    }
    // Set before anything else, so a later call returns at the guard above.
    m_presented = true;
    buildPanel();
    shown().append(this);
    QWidget::show();
    raise();
    if (parentWidget())
        FocusTrap::hold(this, parentWidget());
    auto *anim = new ViewAnimation(this, kFadeSeconds);
    anim->animate(View::effect(this), "opacity", 0.0, 1.0);
    // The completion may run after the dialog is gone, so it checks a guarded pointer.
    QPointer<ButtonDialog> self(this);
    anim->start([self] {
        if (self && !self->m_dismissing)
            View::dropIdleEffect(self);
    });
}

void ButtonDialog::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (m_dismissing)
        return;
    // Set first, so a second press during the fade is ignored and visibleDialogs() leaves this
    // dialog out.
    m_dismissing = true;
    // The keys go back before the answer is heard, so whatever the answer opens holds them next.
    FocusTrap::release(this);
    notifyClicked(index);
    if (m_callback)
        m_callback(index);
    QPointer<ButtonDialog> self(this);
    auto finish = [self, index] {
        if (!self)
            return;
        self->hide();
        shown().removeAll(self);
        self->notifyDismissed(index);
        self->deleteLater();
    };
    // Without animation the dialog hides, leaves the list and is told of its dismissal before this
    // returns.
    if (!animated) {
        finish();
        return;
    }
    auto *anim = new ViewAnimation(this, kFadeSeconds);
    anim->animate(View::effect(this), "opacity", View::alpha(this), 0.0);
    anim->start(finish);
}

bool ButtonDialog::pressCancelButton()
{
    // With no cancel button the index is -1 and the lookup gives null.
    QAbstractButton *cancel = buttonAtIndex(m_cancelIndex);
    if (!cancel)
        return false;
    // Goes through the button's clicked connection, exactly as a tap does.
    cancel->click();
    return true;
}

void ButtonDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color::fromRGB(PhoneLook::kBlack, PhoneLook::kDialogBackdropAlpha));
}

void ButtonDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses and releases are accepted so they do not reach the widgets under the backdrop.
    event->accept();
}

void ButtonDialog::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

bool ButtonDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The backdrop is resized with its window; returning false lets the window handle the event
    // too.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}
