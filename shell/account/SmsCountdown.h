#pragma once

#include <QObject>
#include <QPointer>

#include <QLabel>
#include <QPushButton>
class CommonViewController;
class QTimer;
struct GetVerifyResponseModel;

// The resend countdown of a code button: once a code has been sent, a red label over the
// button reads "59秒可重发" down to "01秒可重发", one value a second, while the button takes no
// touches; then the label goes and the button works again. It belongs to its screen, so it
// stops when the screen goes.
class SmsCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 59;

    SmsCountdown(QPushButton *codeButton, QObject *screen);

    // The first value shows at once.
    void start();
    void stop();
    bool isCounting() const;
    // The reply to a code request, on `screen`: a refusal shows "code : desc"; a sent code is
    // said so and starts the countdown.
    void handleCodeReply(CommonViewController *screen, const GetVerifyResponseModel &reply);

    // Keeps the label over the button: a label whose origin no longer matches the button's is
    // built again. Runs by itself whenever the button moves or is resized.
    void followButton();
    QLabel *timerLabel() const { return m_timerLabel; }

    static QString labelText(int secondsLeft);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void buildLabel();
    void setCounting(bool counting);

    QPointer<QPushButton> m_button;
    QPointer<QLabel> m_timerLabel;
    QTimer *m_timer = nullptr;
    int m_left = 0;
};
