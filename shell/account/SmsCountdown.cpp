/*
 * Runs the resend countdown for a code button. The label is a separate widget made on the button's
 * parent and laid over the button. An event filter on the button rebuilds or resizes the label
 * when the button moves or is resized. The countdown is a child of the screen. isCounting is true
 * exactly while a timer exists: start creates one and stop deletes it.
 */
#include "shell/account/SmsCountdown.h"

#include "core/ui/CommonViewController.h"
#include "core/ui/StyleRole.h"
#include "core/wire/GetVerifyResponseModel.h"
#include "core/wire/Refusal.h"
#include "platform/ui/MainQueue.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

SmsCountdown::SmsCountdown(QPushButton *codeButton, QObject *screen) : QObject(screen), m_button(codeButton)
{
    buildLabel();
    if (codeButton)
        codeButton->installEventFilter(this);
}

bool SmsCountdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followButton();
    // Returning false lets the button still handle its own move and resize events.
    return false;
}

QString SmsCountdown::labelText(int secondsLeft)
{
    // Two digits, zero-padded: 5 shows as "05".
    return QStringLiteral("%1秒可重发").arg(secondsLeft % 60, 2, 10, QLatin1Char('0'));
}

void SmsCountdown::start()
{
    stop();
    m_left = kSeconds;
    m_timer = MainQueue::repeating(1.0, this, [this] { tick(); });
    // The first tick shows 59 at once and leaves m_left at 58. After 1 is shown m_left is 0, and
    // the next tick stops, so 59 values show over about 59 seconds.
    tick();
}

void SmsCountdown::stop()
{
    if (m_timer) {
        m_timer->stop();
        // stop can run from tick inside the timer's own callback, so the timer is deleted later
        // rather than at once.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    setCounting(false);
}

bool SmsCountdown::isCounting() const
{
    return m_timer != nullptr;
}

void SmsCountdown::tick()
{
    if (m_left < 1) {
        stop();
        return;
    }
    if (m_timerLabel)
        m_timerLabel->setText(labelText(m_left));
    setCounting(true);
    --m_left;
}

void SmsCountdown::setCounting(bool counting)
{
    if (m_timerLabel) {
        m_timerLabel->setVisible(counting);
        if (counting)
            m_timerLabel->raise();
    }
    if (m_button)
        m_button->setAttribute(Qt::WA_TransparentForMouseEvents, counting);
}

void SmsCountdown::followButton()
{
    // Same origin: only the size follows. A moved button gets a new label, keeping the old text
    // and visibility.
    if (!m_button || (m_timerLabel && m_timerLabel->pos() == m_button->pos())) {
        if (m_button && m_timerLabel)
            m_timerLabel->resize(m_button->size());
        return;
    }
    const bool counting = m_timerLabel && m_timerLabel->isVisible();
    const QString text = m_timerLabel ? m_timerLabel->text() : QString();
    delete m_timerLabel;
    buildLabel();
    if (m_timerLabel) {
        m_timerLabel->setText(text);
        m_timerLabel->setVisible(counting);
    }
}

void SmsCountdown::buildLabel()
{
    // Without a parent widget no label is made, so every use checks the label for null.
    if (!m_button || !m_button->parentWidget())
        return;
    auto *label = new QLabel(m_button->parentWidget());
    label->setGeometry(m_button->geometry());
    label->setAlignment(Qt::AlignCenter);
    StyleRole::set(label, StyleRole::TimerBadge, StyleRole::Footnote);
    label->hide();
    m_timerLabel = label;
}

void SmsCountdown::handleCodeReply(CommonViewController *screen, const GetVerifyResponseModel &reply)
{
    if (!isSuccessCode(reply.code)) {
        screen->showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    screen->showSuccessWithMessage(QStringLiteral("验证码已经发送"));
    start();
}
