/*
 * Builds one message row from four labels placed by hand rather than by a layout. setMessage fills
 * the labels from a stored message, and each resize places them again from the cell's current
 * width. The unread mark sits on the left margin, the time takes a fixed-width column at the
 * right, and the title and the wrapped text start just past the mark.
 */
#include "shell/personal/MessageCell.h"

#include "core/store/MessageDto.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/util/NumericText.h"
#include "platform/ui/Images.h"

#include <QLabel>

namespace {
constexpr int kMargin = AppStyle::kContentInset;
constexpr int kMarkSize = 10;
constexpr int kTimeWidth = 130;
} // namespace

MessageCell::MessageCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent), m_titleLabel(new QLabel(this)), m_timeLabel(new QLabel(this)),
      m_contentLabel(new QLabel(this)), m_tipImageView(new QLabel(this))
{
    // Pushed texts show as written, never read as markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    StyleRole::set(m_titleLabel, StyleRole::HeadingText, StyleRole::Callout);

    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleRole::set(m_timeLabel, StyleRole::QuietText, StyleRole::Small);

    m_contentLabel->setTextFormat(Qt::PlainText);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StyleRole::set(m_contentLabel, StyleRole::SecondaryText, StyleRole::Footnote);

    // The picture is set once here; setMessage only shows or hides it.
    m_tipImageView->setPixmap(Images::named(QStringLiteral("message_unread")));
    m_tipImageView->setScaledContents(true);
}

void MessageCell::setMessage(const MessageDto &message)
{
    m_titleLabel->setText(message.title);
    m_timeLabel->setText(message.time);
    m_contentLabel->setText(message.msg);
    // Any non-zero number counts as read, not only 1.
    m_tipImageView->setHidden(NumericText::intValue(message.read) != 0);
}

void MessageCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // Labels get their geometry only in layoutLabels, so it runs after the base handler on every
    // resize.
    layoutLabels();
}

void MessageCell::layoutLabels()
{
    const int w = width();
    // The x of kMargin - 5 - 1 puts the 10-pixel mark from kMargin - 6 to kMargin + 4, and its top
    // of 17 centres it at 22, the middle of the 24-high title row that starts at 10.
    m_tipImageView->setGeometry(kMargin - kMarkSize / 2 - 1, 17, kMarkSize, kMarkSize);
    m_timeLabel->setGeometry(w - kMargin - kTimeWidth, 10, kTimeWidth, 24);
    // The title starts at kMargin + 9 and ends at w - kMargin - 131, one pixel before the time
    // label begins at w - kMargin - 130.
    m_titleLabel->setGeometry(kMargin + kMarkSize / 2 + 4, 10, w - 2 * kMargin - kTimeWidth - kMarkSize, 24);
    // The text runs under the time column as well, and with kHeight 80 it is 38 high, ending 6
    // above the cell's bottom.
    m_contentLabel->setGeometry(kMargin + kMarkSize / 2 + 4, 36, w - 2 * kMargin - kMarkSize, kHeight - 36 - 6);
}
