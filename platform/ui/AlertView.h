#pragma once

#include "platform/ui/ButtonDialog.h"

class AlertView;

// Hears which button of an alert was pressed. Implemented by QObjects, held weakly.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
    virtual void alertView_didDismissWithButtonIndex(AlertView *alertView, int buttonIndex)
    {
        Q_UNUSED(alertView)
        Q_UNUSED(buttonIndex)
    }
};

// A centred alert with a title, a message and buttons. The cancel button, when given, has
// index 0 and the other buttons follow in order; with two buttons they sit side by side
// (cancel on the left), otherwise they are stacked. Title and message are plain text.
class AlertView : public ButtonDialog
{
    Q_OBJECT
public:
    // `delegate` must be a QObject that implements AlertViewDelegate, or null.
    AlertView(const QString &title, const QString &message, QObject *delegate, const QString &cancelButtonTitle,
              const QStringList &otherButtonTitles = {});

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QObject *delegate() const { return m_delegate; }
    int addButtonWithTitle(const QString &title) { return addTitle(title); }

    // Shows the alert over the key window without blocking, once the toasts shown there have
    // gone.
    void show();
    // Alerts now on screen, oldest first.
    static QList<AlertView *> visibleAlertViews();

protected:
    void buildPanel() override;
    void notifyClicked(int index) override;
    void notifyDismissed(int index) override;

private:
    AlertViewDelegate *delegateInterface() const;

    QString m_title;
    QString m_message;
    QPointer<QObject> m_delegate;
};
