/*
 * Builds the header with fixed pixel geometry on the screen's width: the back button at top left,
 * then the centred picture, two centred text lines, and the stars on a pill. showUser fills these
 * from a user. A press on the picture is caught by the event filter and becomes headImageTapped.
 * The back button is not connected here; callers reach it through backButton().
 */
#include "shell/personal/ProfileHeader.h"

#include "core/ui/AppStyle.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTRatingbar.h"
#include "core/wire/McUserModel.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScreenSize.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

ProfileHeader::ProfileHeader(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(this, StyleRole::BrandPanel);
    resize(ScreenSize::kWidth, kHeight);

    m_backButton = new QPushButton(this);
    m_backButton->setAccessibleName(QStringLiteral("返回"));
    m_backButton->setGeometry(4, 4, AppStyle::kTouchTarget, AppStyle::kTouchTarget);
    m_backButton->setIcon(
        QIcon(Images::tinted(Images::named(QStringLiteral("ic_back")), AppStyle::color(AppStyle::kWhite))));
    m_backButton->setIconSize(QSize(22, 22));
    m_backButton->setFlat(true);
    StyleRole::set(m_backButton, StyleRole::BareButton);

    m_headImageView = new RoundPicture(this);
    // The picture is centred: with a width of 320 it spans x 120 to 200 and ends at y 100.
    m_headImageView->setGeometry((ScreenSize::kWidth - kPictureSize) / 2, 20, kPictureSize, kPictureSize);
    m_headImageView->installEventFilter(this);

    const auto line = [this](int y, StyleRole::TextSize size) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        StyleRole::set(label, StyleRole::OnBrandText, size);
        label->setGeometry(AppStyle::kFormMargin, y, AppStyle::kFormWidth, 24);
        return label;
    };
    // The nickname starts 6 pixels under the picture, and the second line starts 2 pixels under
    // the nickname's 24-high row.
    m_nickNameLabel = line(106, StyleRole::Title);
    m_secondLineLabel = line(132, StyleRole::Footnote);

    // The lit stars are the brand red: they sit on a white pill to be seen on the red header.
    auto *pill = new QWidget(this);
    pill->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(pill, StyleRole::StarPill);
    // The pill reaches 8 pixels past the bar on each side and starts 2 pixels above it. It is
    // created first, so the bar is drawn over it.
    pill->setGeometry(92, 158, 136, AppStyle::kStarPillHeight);
    m_ratingBar = new TTRatingbar(QRect(100, 160, 120, 22), this);
    // Disabled so that touches cannot change the rating.
    m_ratingBar->setEnabled(false);
}

void ProfileHeader::showUser(const McUserModel &user, const QString &secondLine)
{
    m_headImageView->showUser(user, RoundPicture::Placeholder::ManOnlyForOne);
    m_nickNameLabel->setText(user.nickName);
    m_secondLineLabel->setText(secondLine);
    m_ratingBar->setRating(TTRatingbar::ratingForScore(user.credits));
}

bool ProfileHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The press is consumed. Every other event, and every other watched object, passes on
    // untouched.
    if (watched == m_headImageView && event->type() == QEvent::MouseButtonPress) {
        emit headImageTapped();
        return true;
    }
    return false;
}
