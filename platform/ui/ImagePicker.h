#pragma once

#include "platform/ui/Image.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class QWidget;
class ImagePicker;

// Hears what the user did in an ImagePicker.
class ImagePickerDelegate
{
public:
    virtual ~ImagePickerDelegate() = default;
    // info holds the picked image under ImagePicker::originalImageKey(), the edited one under
    // editedImageKey() when editing is allowed, and the media type under mediaTypeKey().
    virtual void imagePickerController_didFinishPickingMediaWithInfo(ImagePicker *picker, const QVariantMap &info) = 0;
    virtual void imagePickerControllerDidCancel(ImagePicker *picker) = 0;
};

// Lets the user pick a still image. The photo library is a file dialog over the presenting
// window; there is no camera on this platform. The file's orientation tag is kept in the
// Image rather than applied, as a phone's picker hands photos over.
class ImagePicker : public QObject
{
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

    // Shows the choice over parent and calls done with the chosen file, or an empty text when
    // the user cancelled. Tests install one that answers without a dialog.
    using Chooser = std::function<void(QWidget *parent, std::function<void(const QString &path)> done)>;

    static bool isSourceTypeAvailable(SourceType sourceType);
    static QString mediaTypeImage() { return QStringLiteral("image"); }
    static QString originalImageKey() { return QStringLiteral("originalImage"); }
    static QString editedImageKey() { return QStringLiteral("editedImage"); }
    static QString mediaTypeKey() { return QStringLiteral("mediaType"); }

    // An empty chooser restores the file dialog.
    static void setChooser(Chooser chooser);
    // Where the file dialog opens, as a phone's library shows the user's photos: the user's
    // Pictures folder, or home when there is none; never the program's working folder.
    static QString libraryFolder();

    explicit ImagePicker(QObject *parent = nullptr);

    void setDelegate(ImagePickerDelegate *delegate) { m_delegate = delegate; }
    void setSourceType(SourceType sourceType) { m_sourceType = sourceType; }
    void setMediaTypes(const QStringList &mediaTypes) { m_mediaTypes = mediaTypes; }
    QStringList mediaTypes() const { return m_mediaTypes; }
    // The edited image is the picture's centred square, as a profile picture wants it.
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }

    // Shows the choice over the given widget's window; the delegate hears the outcome. A source
    // this platform lacks shows nothing and reports a cancel at once.
    void presentOver(QWidget *parent);
    bool isPresented() const { return m_presented; }
    // Takes the choice away; done runs once it has gone.
    void dismiss(std::function<void()> done = {});

    // The image a file holds, with its orientation tag; null when unreadable.
    static Image readImage(const QString &path);

private:
    void chosen(const QString &path);

    ImagePickerDelegate *m_delegate = nullptr;
    SourceType m_sourceType = SourceType::PhotoLibrary;
    QStringList m_mediaTypes{mediaTypeImage()};
    bool m_allowsEditing = false;
    bool m_presented = false;
    QPointer<QWidget> m_dialog;
};
