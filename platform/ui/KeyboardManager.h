#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the focused text field in sight above the on-screen keyboard: inside a scroll area it
// scrolls the field into view; otherwise it lifts the screen that holds the field until the
// field sits above the keyboard, and lowers it when text entry ends. The desktop has no
// on-screen keyboard (height 0), so there only scrolling into view happens.
class KeyboardManager : public QObject
{
    Q_OBJECT
public:
    static KeyboardManager *shareManager();

    void setEnabled(bool enabled);
    // Height of the keyboard area at the bottom of the window.
    void setKeyboardHeight(int height) { m_keyboardHeight = height; }

private:
    // Gap kept between the field and the keyboard.
    static constexpr int kDistanceFromTextField = 10;

    KeyboardManager() = default;
    void focusChanged(QWidget *old, QWidget *now);
    void restore();

    bool m_enabled = false;
    int m_keyboardHeight = 0;
    QPointer<QWidget> m_lifted;
    int m_liftedBy = 0;
};
