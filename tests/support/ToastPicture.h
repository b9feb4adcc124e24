#pragma once

#include "platform/ui/ProgressHUD.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace UiTest {

// A toast as the screens show one, an icon over a line of text, shown on the given view (made
// screen-sized and shown): its picture.
inline QImage toastOn(QWidget *view)
{
    view->resize(320, 568);
    view->show();
    auto *hud = new ProgressHUD(view);
    auto *icon = new QLabel;
    QPixmap mark(37, 37);
    mark.fill(Qt::red);
    icon->setPixmap(mark);
    hud->setCustomView(icon);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setLabelText(QStringLiteral("请选择路线"));
    hud->show(false);
    return hud->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace UiTest
