/*
 * Presents an ImagePicker with this helper as its delegate and keeps the caller's completion in a
 * member until the picker finishes. Finishing calls the completion and then dismisses the picker;
 * cancelling only dismisses it. The completion is cleared once the dismissal is done.
 */
#include "core/ui/PhotographyHelper.h"

#include "platform/ui/ViewController.h"

PhotographyHelper::PhotographyHelper(QObject *parent) : QObject(parent) {}

void PhotographyHelper::showOnPickerViewControllerSourceType_mediaTypes_onViewController_compled(
    ImagePicker::SourceType sourceType, const QStringList &mediaTypes, ViewController *viewController,
    Completion compled)
{
    // An unavailable source builds no picker. The completion runs at once with a null image and an
    // empty map.
    if (!ImagePicker::isSourceTypeAvailable(sourceType)) {
        if (compled)
            compled(Image(), QVariantMap());
        return;
    }
    setDidFinishTakeMediaCompled(std::move(compled));
    auto *picker = new ImagePicker(this);
    picker->setDelegate(this);
    picker->setSourceType(sourceType);
    picker->setMediaTypes(mediaTypes);
    picker->setAllowsEditing(true);
    picker->presentOver(viewController ? viewController->view() : nullptr);
}

void PhotographyHelper::dismissPickerViewController(ImagePicker *picker)
{
    QPointer<PhotographyHelper> self(this);
    // The picker is deleted only after its dismissal ends. The guarded self skips the cleanup if
    // the helper was destroyed before the dismissal finished.
    picker->dismiss([self, picker] {
        picker->deleteLater();
        if (self)
            self->m_didFinishTakeMediaCompled = nullptr;
    });
}

void PhotographyHelper::imagePickerController_didFinishPickingMediaWithInfo(ImagePicker *picker,
                                                                            const QVariantMap &info)
{
    // The image argument is always null here. The picture travels in `info`.
    if (m_didFinishTakeMediaCompled)
        m_didFinishTakeMediaCompled(Image(), info);
    dismissPickerViewController(picker);
}

void PhotographyHelper::imagePickerControllerDidCancel(ImagePicker *picker)
{
    // Cancelling never calls the completion.
    dismissPickerViewController(picker);
}
