#pragma once

#include "platform/ui/PhoneSheet.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>

// What alerts and action sheets share: a list of buttons by index, a tag, a callback, a
// window-covering 40 % black backdrop that takes every touch, the keyboard held on the buttons
// while shown (FocusTrap), and shown without blocking: the event loop keeps running and the
// answer comes back through the callback or delegate.
// A dialog deletes itself after it has been dismissed.
class ButtonDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.2;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Runs with the pressed button's index, after the delegate.
    void setCallback(std::function<void(int index)> callback) { m_callback = std::move(callback); }

    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_titles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    QAbstractButton *buttonAtIndex(int index) const;

    // Presses a button: the delegate and callback hear it, then the dialog goes.
    void dismissWithClickedButtonIndex(int index, bool animated);
    // The desktop's Esc: presses the cancel button as a tap on it would. False, and the dialog
    // stays, when it has none.
    bool pressCancelButton();
    // Dialogs now on screen, oldest first.
    static QList<ButtonDialog *> visibleDialogs();

protected:
    ButtonDialog();
    // Shows the dialog over `host`'s window, or in a window of its own when there is none.
    void showOver(QWidget *host);
    int addTitle(const QString &title);
    void setCancelIndex(int index) { m_cancelIndex = index; }
    // A dialog that waits for the toasts on its window to go before it shows, so a toast that
    // explains it is read first instead of being covered.
    void setWaitsForToasts(bool waits) { m_waitsForToasts = waits; }
    // Builds the panel with its buttons once shown; the buttons must come from makeButton(),
    // each drawn as the given part of the phone's sheet, which the dialog holds.
    virtual void buildPanel() = 0;
    QAbstractButton *makeButton(int index, QWidget *parent, PhoneSheet::Part part = PhoneSheet::DialogButton);
    // Told of a press before the callback.
    virtual void notifyClicked(int index) = 0;
    virtual void notifyDismissed(int index) { Q_UNUSED(index) }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void presentWhenToastsHaveGone();

    QStringList m_titles;
    QList<QPointer<QAbstractButton>> m_buttons;
    int m_cancelIndex = -1;
    int m_tag = 0;
    std::function<void(int)> m_callback;
    bool m_dismissing = false;
    bool m_waitsForToasts = false;
    bool m_presented = false;
};
