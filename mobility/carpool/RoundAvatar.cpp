/*
 * Makes a fixed-size label clipped to a circle and fills it from a remote image, showing a
 * placeholder meanwhile. The placeholder is chosen from a user's sex field.
 */
#include "mobility/carpool/RoundAvatar.h"

#include "platform/ui/Images.h"
#include "platform/ui/RemoteImage.h"

#include <QLabel>
#include <QRegion>
#include <QUrl>

namespace RoundAvatar {

QLabel *make(QWidget *parent, int size)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size, size);
    label->setScaledContents(true);
    // The circle mask uses the size given here; resizing the label later does not change the mask.
    label->setMask(QRegion(0, 0, size, size, QRegion::Ellipse));
    return label;
}

void load(QLabel *avatar, const QString &url, const QString &placeholder)
{
    RemoteImage::setImage(avatar, QUrl(url), Images::named(placeholder));
}

QString placeholderForSex(const QString &sex)
{
    // Surrounding spaces are ignored, so " 1 " counts as a man. Text that does not parse gives 0,
    // which means a woman.
    return sex.trimmed().toInt() == 1 ? QStringLiteral("katong_man_img") : QStringLiteral("katong_woman_img");
}

} // namespace RoundAvatar
