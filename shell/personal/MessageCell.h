#pragma once

#include "platform/ui/TableViewCell.h"

class MessageDto;
class QLabel;

// One row of the message list: title and time on top, the text below, and the unread mark.
class MessageCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MessageCell");
    static constexpr int kHeight = 80;

    explicit MessageCell(QWidget *parent = nullptr);

    // The mark shows while `read` reads as 0 (a missing value included).
    void setMessage(const MessageDto &message);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *tipImageView() const { return m_tipImageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();

    QLabel *m_titleLabel;
    QLabel *m_timeLabel;
    QLabel *m_contentLabel;
    QLabel *m_tipImageView;
};
