#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class RoundPicture;

// One cell of a carpool's seat grid: a small round picture over a name (or "(空位)"). A tap
// is reported on release; with long presses on, holding for a second reports a long press
// instead.
class CarpoolSeatCell : public QWidget
{
    Q_OBJECT
public:
    enum Tag { OwnCell = 0, OtherUser = 1, FreeSeat = 2 };
    static constexpr int kHeight = 50;
    static constexpr int kAvatarSize = 20;
    static constexpr int kLongPressMs = 1000;

    CarpoolSeatCell(int position, Tag tag, QWidget *parent = nullptr);

    int position() const { return m_position; }
    Tag tag() const { return m_tag; }
    RoundPicture *avatar() const { return m_avatar; }
    QLabel *nameLabel() const { return m_nameLabel; }
    // The creator's cell shows the creator mark left of the name.
    void setCreatorMark(bool shown);
    void setLongPressEnabled(bool enabled) { m_longPressEnabled = enabled; }
    bool longPressEnabled() const { return m_longPressEnabled; }

signals:
    void tapped(CarpoolSeatCell *cell);
    void longPressed(CarpoolSeatCell *cell);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_position;
    Tag m_tag;
    RoundPicture *m_avatar;
    QLabel *m_nameLabel;
    QLabel *m_mark = nullptr;
    QTimer *m_pressTimer;
    bool m_longPressEnabled = false;
    bool m_longPressFired = false;
};
