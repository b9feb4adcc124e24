#include "mobility/carpool/CarpoolListCell.h"

#include "mobility/carpool/CarpoolRules.h"
#include "mobility/carpool/RoundAvatar.h"
#include "platform/ui/Images.h"

#include <QLabel>

namespace {

QLabel *styledLabel(QWidget *parent, const QString &style, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(style);
    label->setAlignment(alignment);
    return label;
}

QLabel *imageLabel(QWidget *parent, const QString &name, QSize size)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Images::named(name).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setFixedSize(size);
    return label;
}

} // namespace

CarpoolListCell::CarpoolListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    const QString place = QStringLiteral("color: #333333; font-size: 14px;");
    const QString small = QStringLiteral("color: #888888; font-size: 12px;");
    m_userImageView = RoundAvatar::make(this, kAvatarSize);
    m_userNameLabel = styledLabel(this, QStringLiteral("color: #333333; font-size: 13px;"));
    m_expireImageView = imageLabel(this, QStringLiteral("badge_expire"), QSize(30, 30));
    m_fromMark = imageLabel(this, QStringLiteral("ic_baidumap_start"), QSize(14, 14));
    m_beginPlaceLabel = styledLabel(this, place);
    m_toMark = imageLabel(this, QStringLiteral("ic_baidumap_destination"), QSize(14, 14));
    m_toPlaceLabel = styledLabel(this, place);
    m_remainSeatLabel = styledLabel(this, QStringLiteral("color: #E83537; font-size: 12px;"), Qt::AlignRight | Qt::AlignVCenter);
    m_timeMark = imageLabel(this, QStringLiteral("ic_carpooling_time_mark"), QSize(12, 12));
    m_beginTimeLabel = styledLabel(this, small);
}

void CarpoolListCell::setCarpoolModel(const CarpoolModel &carpool)
{
    m_userNameLabel->setText(carpool.mcUser.nickName);
    m_beginPlaceLabel->setText(carpool.fromEdit);
    m_toPlaceLabel->setText(carpool.toEdit);
    m_remainSeatLabel->setText(QStringLiteral("剩余%1个空位").arg(carpool.seatLeft));
    m_beginTimeLabel->setText(QStringLiteral("预计:%1出发").arg(CarpoolRules::listDepartText(carpool.departTime)));
    RoundAvatar::load(m_userImageView, carpool.mcUser.headPicUrl, QStringLiteral("katong_woman_img"));
    m_expireImageView->setHidden(CarpoolRules::isOpen(carpool));
}

void CarpoolListCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int w = width();
    m_userImageView->move(12, 10);
    m_userNameLabel->setGeometry(50, 10, w - 150, 30);
    m_remainSeatLabel->setGeometry(w - 112, 10, 100, 30);
    m_fromMark->move(14, 48);
    m_beginPlaceLabel->setGeometry(34, 44, w - 80, 22);
    m_toMark->move(14, 70);
    m_toPlaceLabel->setGeometry(34, 66, w - 80, 22);
    m_timeMark->move(15, 88);
    m_beginTimeLabel->setGeometry(34, 84, w - 46, 18);
    m_expireImageView->move(w - 44, 50);
}
