#pragma once

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Image.h"

#include <QObject>
#include <functional>

class PhotographyHelper;
class ViewController;

// The picture choice of the profile screens: a sheet with "拍照" and "从相册中选择", then the
// image picker on that source; the picked picture comes back upright. Cancel does nothing.
class AvatarSheet : public QObject, public ActionSheetDelegate
{
    Q_OBJECT
public:
    using Picked = std::function<void(const Image &upright)>;

    AvatarSheet(ViewController *screen, Picked picked);

    void show();
    void actionSheet_clickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) override;

private:
    ViewController *m_screen;
    PhotographyHelper *m_photographyHelper;
    Picked m_picked;
};
