#pragma once

#include "core/ui/CommonViewController.h"

#include <memory>

class MessageDto;
class QLabel;
class QPushButton;
class QTextBrowser;

// "消息详情": one stored message (title, time, text), with a button to its page when it has
// an http or https link. Opening it marks the message read in the store.
class MessageDetailViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit MessageDetailViewController(QObject *parent = nullptr);
    ~MessageDetailViewController() override;

    // Before the view loads.
    void setMessageDto(std::unique_ptr<MessageDto> messageDto);
    const MessageDto *messageDto() const { return m_messageDto.get(); }
    // Whether `message` may be opened here: only a record the store still holds.
    static bool isStored(const MessageDto *message);

    void viewDidLoad() override;
    void initView() override;
    // Opens the link in the in-app browser under the message's title.
    void moreButtonPressed();

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QTextBrowser *contentTextView() const { return m_contentTextView; }
    QWidget *moreView() const { return m_moreView; }

private:
    bool hasOpenableLink() const;

    std::unique_ptr<MessageDto> m_messageDto;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QTextBrowser *m_contentTextView = nullptr;
    QWidget *m_moreView = nullptr;
    QPushButton *m_moreButton = nullptr;
};
