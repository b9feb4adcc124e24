/*
 * Shows one message that the controller owns and that is handed over before the view loads.
 * viewDidLoad builds the card and a hidden button through initView, then fills them from the
 * message. It shows the button only for an allowed link, and it writes read = "1" back when the
 * store still holds the record. The button pushes a web page for the link, checking it once more.
 * Without a message the page stays blank and nothing is written.
 */
#include "shell/personal/MessageDetailViewController.h"

#include "core/store/MessageDto.h"
#include "core/ui/AppStyle.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/StyleRole.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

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
    // An id that is missing or null cannot match a row, so no query is run for it.
    if (!message || !message->id.isValid() || message->id.isNull())
        return false;
    // Deleted from the list meanwhile counts as not stored.
    MessageDto query;
    // The lookup runs on a local object, so its records go away with it.
    query.queryWithWhereStr_orderBy(QStringLiteral(" id = ?"), QString(), {message->id});
    return !query.recordArray().isEmpty();
}

void MessageDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("消息详情"));
    initView();
    // Without a message the card stays empty, the button stays hidden and the store is not
    // touched.
    if (!m_messageDto)
        return;
    m_titleLabel->setText(m_messageDto->title);
    m_timeLabel->setText(m_messageDto->time);
    m_contentTextView->setPlainText(m_messageDto->msg);
    // initView hid the button; it is shown only here, once.
    m_moreView->setVisible(hasOpenableLink());

    // The message here is a copy, so the list's row changes only when the list reads the store
    // again, which it does each time it appears.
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
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kMessageBackground));
    root->setPalette(palette);

    auto *card = new QWidget(root);
    StyleRole::set(card, StyleRole::Card);

    m_titleLabel = new QLabel(card);
    m_titleLabel->setWordWrap(true);
    StyleRole::set(m_titleLabel, StyleRole::HeadingText, StyleRole::Title);

    m_timeLabel = new QLabel(card);
    StyleRole::set(m_timeLabel, StyleRole::QuietText, StyleRole::Small);

    m_contentTextView = new QTextBrowser(card);
    // A click on a link in the text does not load anything into the view.
    m_contentTextView->setOpenLinks(false);
    m_contentTextView->setFrameShape(QFrame::NoFrame);
    // The text lines up with the title above it.
    m_contentTextView->document()->setDocumentMargin(0);
    StyleRole::set(m_contentTextView, StyleRole::CardText, StyleRole::Callout);

    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(AppStyle::kContentInset, AppStyle::kContentInset, AppStyle::kContentInset,
                                   AppStyle::kContentInset);
    cardLayout->setSpacing(8);
    cardLayout->addWidget(m_titleLabel);
    cardLayout->addWidget(m_timeLabel);
    // The text takes all the card's spare height, so a long message scrolls inside it.
    cardLayout->addWidget(m_contentTextView, 1);

    m_moreView = new QWidget(root);
    m_moreButton = new QPushButton(QStringLiteral("查看详情"), m_moreView);
    m_moreButton->setMinimumHeight(AppStyle::kTouchTarget);
    StyleRole::set(m_moreButton, StyleRole::PrimaryButton, StyleRole::Headline);
    connect(m_moreButton, &QPushButton::clicked, this, &MessageDetailViewController::moreButtonPressed);
    auto *moreLayout = new QVBoxLayout(m_moreView);
    moreLayout->setContentsMargins(0, 0, 0, 0);
    moreLayout->addWidget(m_moreButton);
    // It stays hidden until viewDidLoad knows whether the link may open.
    m_moreView->hide();

    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(10, 10, 10, 15);
    layout->setSpacing(15);
    // The card stretches, and the button below keeps its own height at the bottom.
    layout->addWidget(card, 1);
    layout->addWidget(m_moreView);
}

// False without a message. Strict mode makes QUrl reject a malformed link instead of correcting
// it.
bool MessageDetailViewController::hasOpenableLink() const
{
    // The link comes from a push: only a web page may open, never a file or a custom scheme.
    return m_messageDto && WebView::isAllowedUrl(QUrl(m_messageDto->url, QUrl::StrictMode));
}

void MessageDetailViewController::moreButtonPressed()
{
    // moreButtonPressed is public, so the check is repeated for a call made while the button is
    // hidden or no message is set.
    if (!hasOpenableLink())
        return;
    auto *page = new CommonWebviewController;
    page->setUrl(m_messageDto->url);
    page->setTitle(m_messageDto->title);
    navigationController()->pushViewController(page, true);
}
