#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The focus look of every control: a ring (the style's colours) drawn over the edge of whatever
// the keyboard moved the focus to (Tab, Shift+Tab, Return to the next field, into an overlay and
// back out of it). Whose move it is follows the kind of the last input: after a key press the
// keyboard's, after a mouse press or a touch not, so focus that moves on by itself when the
// focused control goes out of sight after a tap shows no ring and nothing a tap does looks
// different, whatever keys came before. Focus the program gives shows none either. The ring is a
// child of the focused control: it moves, hides and goes with it.
class FocusRing : public QObject
{
    Q_OBJECT
public:
    // Follows the focus in every window of the application, once.
    static void install();
    // The ring now shown on `widget`, or null.
    static QWidget *ringOf(const QWidget *widget);
    // `control` is drawn as a circle: its ring is the circle's edge.
    static void setRound(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusRing() = default;
    void showOn(QWidget *widget);
    void remove();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_ring;
    // The last input was a key press, not a mouse press or a touch: a window that closed on a
    // key press may never see its release, so the kind of the last press is what counts.
    bool m_byKeyboard = false;
};
