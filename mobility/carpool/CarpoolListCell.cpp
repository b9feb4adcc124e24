/*
 * Builds one row of the carpool list. The constructor creates the picture, the marks and the
 * labels once, and setCarpoolModel only rewrites their contents, so a reused cell needs nothing
 * but a new model. resizeEvent places every child by fixed coordinates measured from the current
 * width.
 */
#include "mobility/carpool/CarpoolListCell.h"

#include "core/ui/AppStyle.h"
#include "core/ui/CellLabels.h"
#include "core/ui/RoundPicture.h"
#include "mobility/carpool/CarpoolRules.h"
#include "platform/ui/Images.h"

#include <QLabel>

CarpoolListCell::CarpoolListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    m_userImageView = new RoundPicture(this);
    m_userImageView->setFixedSize(kAvatarSize, kAvatarSize);
    m_userNameLabel = CellLabels::text(this, StyleRole::Text, StyleRole::Footnote);
    m_expireImageView = CellLabels::image(this, QStringLiteral("badge_expire"), QSize(30, 30));
    m_fromMark = CellLabels::image(this, QStringLiteral("ic_baidumap_start"), QSize(14, 14));
    m_beginPlaceLabel = CellLabels::text(this, StyleRole::Text, StyleRole::Body);
    m_toMark = CellLabels::image(this, QStringLiteral("ic_baidumap_destination"), QSize(14, 14));
    m_toPlaceLabel = CellLabels::text(this, StyleRole::Text, StyleRole::Body);
    m_remainSeatLabel =
        CellLabels::text(this, StyleRole::AccentText, StyleRole::Small, Qt::AlignRight | Qt::AlignVCenter);
    m_timeMark = CellLabels::image(this, QStringLiteral("ic_carpooling_time_mark"), QSize(12, 12));
    m_beginTimeLabel = CellLabels::text(this, StyleRole::TertiaryText, StyleRole::Small);
}

void CarpoolListCell::setCarpoolModel(const CarpoolModel &carpool)
{
    m_userNameLabel->setText(carpool.mcUser.nickName);
    m_beginPlaceLabel->setText(carpool.fromEdit);
    m_toPlaceLabel->setText(carpool.toEdit);
    // The free seats go into the sentence as a number, e.g. a seatLeft of 3 reads 剩余3个空位.
    m_remainSeatLabel->setText(QStringLiteral("剩余%1个空位").arg(carpool.seatLeft));
    m_beginTimeLabel->setText(QStringLiteral("预计:%1出发").arg(CarpoolRules::listDepartText(carpool.departTime)));
    m_userImageView->load(carpool.mcUser.headPicUrl, Images::named(QStringLiteral("katong_woman_img")));
    // The expired badge is shown only when CarpoolRules::isOpen is false for the carpool.
    m_expireImageView->setHidden(CarpoolRules::isOpen(carpool));
}

void CarpoolListCell::resizeEvent(QResizeEvent *event)
{
    // No layout manages these children, so every width change has to come through here to move
    // them.
    TableViewCell::resizeEvent(event);
    const int w = width();
    m_userImageView->move(AppStyle::kRowInset, 10);
    // Text widths follow the row. For a 375-wide row the place labels get 295 (w − 80), the time
    // label 329 (w − 46), and the 30-wide badge sits at x 331, leaving 14 on the right.
    m_userNameLabel->setGeometry(50, 10, w - 150, 30);
    m_remainSeatLabel->setGeometry(w - AppStyle::kRowInset - 100, 10, 100, 30);
    m_fromMark->move(14, 48);
    m_beginPlaceLabel->setGeometry(34, 44, w - 80, 22);
    m_toMark->move(14, 70);
    m_toPlaceLabel->setGeometry(34, 66, w - 80, 22);
    m_timeMark->move(15, 88);
    m_beginTimeLabel->setGeometry(34, 84, w - 46, 18);
    m_expireImageView->move(w - 44, 50);
}
