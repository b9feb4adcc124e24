#include "shell/personal/MessageDetailViewController.h"

#include "core/store/MessageDto.h"
#include "core/ui/AppStyle.h"
#include "core/ui/CommonWebviewController.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "shell/account/FormStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

MessageDetailViewController::MessageDetailViewController(QObject *parent) : CommonViewController(parent) {}

MessageDetailViewController::~MessageDetailViewController() = default;

void MessageDetailViewController::setMessageDto(std::unique_ptr<MessageDto> messageDto)
{
    m_messageDto = std::move(messageDto);
}

bool MessageDetailViewController::isStored(const MessageDto *message)
{
    if (!message || !message->id.isValid() || message->id.isNull())
        return false;
    // Deleted from the list meanwhile counts as not stored.
    MessageDto query;
    query.queryWithWhereStr_orderBy(QStringLiteral(" id = ?"), QString(), {message->id});
    return !query.recordArray().isEmpty();
}

void MessageDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("消息详情"));
    initView();
    if (!m_messageDto)
        return;
    m_titleLabel->setText(m_messageDto->title);
    m_timeLabel->setText(m_messageDto->time);
    m_contentTextView->setPlainText(m_messageDto->msg);
    m_moreView->setVisible(hasOpenableLink());

    if (isStored(m_messageDto.get())) {
        m_messageDto->read = QStringLiteral("1");
        m_messageDto->updateWithWhereStr(QStringLiteral(" id = ?"), {m_messageDto->id});
    }
}

void MessageDetailViewController::initView()
{
    QWidget *root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Color::fromRGB(0xe8e8e8));
    root->setPalette(palette);

    auto *card = new QWidget(root);
    card->setObjectName(QStringLiteral("messageCard"));
    card->setStyleSheet(QStringLiteral("#messageCard { background: white; border-radius: 4px; }"));

    m_titleLabel = new QLabel(card);
    QFont title = m_titleLabel->font();
    title.setPixelSize(17);
    title.setBold(true);
    m_titleLabel->setFont(title);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #333333;"));

    m_timeLabel = new QLabel(card);
    QFont small = m_timeLabel->font();
    small.setPixelSize(12);
    m_timeLabel->setFont(small);
    m_timeLabel->setStyleSheet(QStringLiteral("color: #999999;"));

    m_contentTextView = new QTextBrowser(card);
    m_contentTextView->setOpenLinks(false);
    m_contentTextView->setFrameShape(QFrame::NoFrame);
    // The text lines up with the title above it.
    m_contentTextView->document()->setDocumentMargin(0);
    QFont text = m_contentTextView->font();
    text.setPixelSize(15);
    m_contentTextView->setFont(text);
    m_contentTextView->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));

    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(15, 15, 15, 15);
    cardLayout->setSpacing(8);
    cardLayout->addWidget(m_titleLabel);
    cardLayout->addWidget(m_timeLabel);
    cardLayout->addWidget(m_contentTextView, 1);

    m_moreView = new QWidget(root);
    m_moreButton = new QPushButton(QStringLiteral("查看详情"), m_moreView);
    m_moreButton->setMinimumHeight(44);
    m_moreButton->setStyleSheet(FormStyle::primaryButtonStyle(AppStyle::kButtonFontPixels));
    connect(m_moreButton, &QPushButton::clicked, this, &MessageDetailViewController::moreButtonPressed);
    auto *moreLayout = new QVBoxLayout(m_moreView);
    moreLayout->setContentsMargins(0, 0, 0, 0);
    moreLayout->addWidget(m_moreButton);
    m_moreView->hide();

    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(10, 10, 10, 15);
    layout->setSpacing(15);
    layout->addWidget(card, 1);
    layout->addWidget(m_moreView);
}

bool MessageDetailViewController::hasOpenableLink() const
{
    // The link comes from a push: only a web page may open, never a file or a custom scheme.
    return m_messageDto && WebView::isAllowedUrl(QUrl(m_messageDto->url, QUrl::StrictMode));
}

void MessageDetailViewController::moreButtonPressed()
{
    if (!hasOpenableLink())
        return;
    auto *page = new CommonWebviewController;
    page->setUrl(m_messageDto->url);
    page->setTitle(m_messageDto->title);
    navigationController()->pushViewController(page, true);
}
