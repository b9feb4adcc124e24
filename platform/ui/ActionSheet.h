#pragma once

#include "platform/ui/ButtonDialog.h"

class ActionSheet;

// Hears which button of an action sheet was pressed. Implemented by QObjects, held weakly.
class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheet_clickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) = 0;
};

// A list of choices that slides up from the bottom of the window. Indices: the destructive
// button (when given) first, then the other buttons in order, then the cancel button.
class ActionSheet : public ButtonDialog
{
    Q_OBJECT
public:
    static constexpr double kSlideSeconds = 0.3;

    // `delegate` must be a QObject that implements ActionSheetDelegate, or null.
    ActionSheet(const QString &title, QObject *delegate, const QString &cancelButtonTitle,
                const QString &destructiveButtonTitle, const QStringList &otherButtonTitles);

    QString title() const { return m_title; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }

    // Shows the sheet over the window that holds `view`, without blocking.
    void showInView(QWidget *view);

protected:
    void buildPanel() override;
    void notifyClicked(int index) override;

private:
    QString m_title;
    QPointer<QObject> m_delegate;
    int m_destructiveIndex = -1;
};
