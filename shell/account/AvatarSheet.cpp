/*
 * Offers a choice between camera and photo library on the screen's view. The choice opens the
 * image picker on that source through PhotographyHelper, whose completion finds an image and hands
 * it, upright, to the stored callback.
 */
#include "shell/account/AvatarSheet.h"

#include "core/ui/PhotographyHelper.h"
#include "core/ui/UIImage_UIImageExt.h"
#include "platform/ui/ViewController.h"

AvatarSheet::AvatarSheet(ViewController *screen, Picked picked)
    : QObject(screen), m_screen(screen), m_photographyHelper(new PhotographyHelper(this)), m_picked(std::move(picked))
{}

void AvatarSheet::show()
{
    auto *sheet = new ActionSheet(QString(), this, QStringLiteral("取消"), QString(),
                                  {QStringLiteral("拍照"), QStringLiteral("从相册中选择")});
    sheet->showInView(m_screen->view());
}

void AvatarSheet::actionSheet_clickedButtonAtIndex(ActionSheet *, int buttonIndex)
{
    // Only indices 0 and 1 open a picker: 0 the camera, 1 the library. Any other index returns
    // without one.
    if (buttonIndex != 0 && buttonIndex != 1)
        return;
    const auto source = buttonIndex == 0 ? ImagePicker::SourceType::Camera : ImagePicker::SourceType::PhotoLibrary;
    m_photographyHelper->showOnPickerViewControllerSourceType_mediaTypes_onViewController_compled(
        source, {ImagePicker::mediaTypeImage()}, m_screen, [this](const Image &image, const QVariantMap &info) {
            // The image argument is tried first, then the original image in info, then the edited
            // one. If all three are null, the callback is never called.
            Image picked = image;
            if (picked.isNull())
                picked = info.value(ImagePicker::originalImageKey()).value<Image>();
            if (picked.isNull())
                picked = info.value(ImagePicker::editedImageKey()).value<Image>();
            if (!picked.isNull())
                m_picked(UIImage_UIImageExt::fixOrientation(picked));
        });
}
