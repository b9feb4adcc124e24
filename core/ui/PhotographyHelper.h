#pragma once

#include "platform/ui/ImagePicker.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ViewController;

// Presents the image picker for a screen and hands what was picked to a block. A source the
// device lacks (the camera here) runs the block at once with nothing.
class PhotographyHelper : public QObject, public ImagePickerDelegate
{
    Q_OBJECT
public:
    // (picked image or a null one, information or an empty map): the picker hands the picture
    // over in the information, the edited one under ImagePicker::editedImageKey().
    using Completion = std::function<void(const Image &image, const QVariantMap &info)>;

    explicit PhotographyHelper(QObject *parent = nullptr);

    void showOnPickerViewControllerSourceType_mediaTypes_onViewController_compled(ImagePicker::SourceType sourceType,
                                                                                  const QStringList &mediaTypes,
                                                                                  ViewController *viewController,
                                                                                  Completion compled);
    // Takes the picker away; the block is released once it has gone.
    void dismissPickerViewController(ImagePicker *picker);

    Completion didFinishTakeMediaCompled() const { return m_didFinishTakeMediaCompled; }
    void setDidFinishTakeMediaCompled(Completion compled) { m_didFinishTakeMediaCompled = std::move(compled); }

    void imagePickerController_didFinishPickingMediaWithInfo(ImagePicker *picker, const QVariantMap &info) override;
    void imagePickerControllerDidCancel(ImagePicker *picker) override;

private:
    Completion m_didFinishTakeMediaCompled;
};
