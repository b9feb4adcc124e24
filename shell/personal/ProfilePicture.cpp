/*
 * Picks a cartoon placeholder from the user's sex, clips the view to an ellipse over its current
 * rect, and hands the view, headPicUrl and the placeholder to RemoteImage. The mask comes from the
 * rect at call time, so the view needs its final size first.
 */
#include "shell/personal/ProfilePicture.h"

#include "platform/ui/Images.h"
#include "platform/ui/RemoteImage.h"

#include <QAbstractButton>
#include <QLabel>

namespace ProfilePicture {

QPixmap placeholder(const McUserModel &user, Placeholder rule)
{
    const int sex = user.sex.toInt();
    // QString::toInt gives 0 for empty or non-numeric text. For sex "2", ManOnlyForOne picks the
    // woman and WomanOnlyForZero picks the man.
    const bool man = rule == Placeholder::ManOnlyForOne ? sex == 1 : sex != 0;
    return Images::named(man ? QStringLiteral("katong_man_img") : QStringLiteral("katong_woman_img"));
}

void show(QLabel *view, const McUserModel &user, Placeholder rule)
{
    view->setScaledContents(true);
    // A later resize does not update the mask.
    view->setMask(QRegion(view->rect(), QRegion::Ellipse));
    RemoteImage::setImage(view, QUrl(user.headPicUrl), placeholder(user, rule));
}

void show(QAbstractButton *button, const McUserModel &user, Placeholder rule)
{
    button->setMask(QRegion(button->rect(), QRegion::Ellipse));
    RemoteImage::setButtonImage(button, QUrl(user.headPicUrl), placeholder(user, rule));
}

} // namespace ProfilePicture
