#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The focus look of every control: a ring (the style's colours) drawn over the edge of whatever
// a key moved the focus to (Tab, Shift+Tab, Return to the next field). Focus that a tap or the
// program gives shows no ring, nor does focus that moves on by itself when the focused control
// goes out of sight, so nothing a tap does looks different. The ring is a child of the focused
// control: it moves, hides and goes with it.
class FocusRing : public QObject
{
    Q_OBJECT
public:
    // Follows the focus in every window of the application, once.
    static void install();
    // The ring now shown on `widget`, or null.
    static QWidget *ringOf(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusRing() = default;
    void showOn(QWidget *widget);
    void remove();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_ring;
    // A key is being pressed: focus moving now moves by the keyboard.
    bool m_keyDown = false;
};
