/*
 * Runs an image choice from presentOver() through to the delegate. The choice comes from a chooser
 * set with setChooser() or from a non-modal file dialog, and both answer through one callback that
 * ends in chosen(). That reads the file with its orientation tag kept and reports a cancel on an
 * empty or unreadable path. Otherwise it passes the image, plus its centred square when editing is
 * allowed. presentOver() sets m_presented, dismiss() clears it, and answers that arrive while it
 * is clear are dropped.
 */
#include "platform/ui/ImagePicker.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A function-local static, so one chooser serves every picker until it is replaced.
ImagePicker::Chooser &installedChooser()
{
    static ImagePicker::Chooser chooser;
    return chooser;
}

Image::Orientation orientationOf(QImageIOHandler::Transformations transformation)
{
    switch (transformation) {
    case QImageIOHandler::TransformationMirror:
        return Image::Orientation::UpMirrored;
    case QImageIOHandler::TransformationRotate180:
        return Image::Orientation::Down;
    case QImageIOHandler::TransformationFlip:
        return Image::Orientation::DownMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return Image::Orientation::LeftMirrored;
    case QImageIOHandler::TransformationRotate90:
        return Image::Orientation::Right;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return Image::Orientation::RightMirrored;
    case QImageIOHandler::TransformationRotate270:
        return Image::Orientation::Left;
    default:
        return Image::Orientation::Up;
    }
}

Image centredSquare(const Image &image)
{
    const QImage &bitmap = image.bitmap();
    const int side = qMin(bitmap.width(), bitmap.height());
    // Crops the stored bitmap around its centre: 4000×3000 gives a side of 3000 at x 500, y 0.
    // Scale and orientation carry over.
    return Image(bitmap.copy((bitmap.width() - side) / 2, (bitmap.height() - side) / 2, side, side), image.scale(),
                 image.orientation());
}

} // namespace

QString ImagePicker::libraryFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

bool ImagePicker::isSourceTypeAvailable(SourceType sourceType)
{
    return sourceType != SourceType::Camera;
}

void ImagePicker::setChooser(Chooser chooser)
{
    installedChooser() = std::move(chooser);
}

ImagePicker::ImagePicker(QObject *parent) : QObject(parent) {}

void ImagePicker::presentOver(QWidget *parent)
{
    // m_presented stays set after an answer too, so the owner calls dismiss() before presenting
    // again.
    if (m_presented)
        return;
    if (!isSourceTypeAvailable(m_sourceType)) {
        if (m_delegate)
            m_delegate->imagePickerControllerDidCancel(this);
        return;
    }
    m_presented = true;
    // The answer may come after the picker is destroyed or dismissed; either way it is dropped.
    QPointer<ImagePicker> self(this);
    auto done = [self](const QString &path) {
        if (self && self->m_presented)
            self->chosen(path);
    };
    if (installedChooser()) {
        installedChooser()(parent, done);
        return;
    }
    // Opened without exec(): the event loop keeps running while the user browses.
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, QString(), libraryFolder(),
                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    m_dialog = dialog;
    connect(dialog, &QFileDialog::fileSelected, this, done);
    // Cancelling answers with an empty path, which chosen() reports as a cancel.
    connect(dialog, &QFileDialog::rejected, this, [done] { done(QString()); });
    dialog->open();
}

void ImagePicker::dismiss(std::function<void()> done)
{
    // Cleared before closing, so any answer the closing dialog still sends is dropped by the check
    // in done.
    m_presented = false;
    if (m_dialog)
        m_dialog->close();
    // done runs on a later event-loop turn, once the close has been handled, and not at all if the
    // picker is destroyed first.
    if (done)
        QTimer::singleShot(0, this, std::move(done));
}

Image ImagePicker::readImage(const QString &path)
{
    QImageReader reader(path);
    // Pixels stay as stored; the file's transformation becomes the Image's orientation instead.
    reader.setAutoTransform(false);
    const QImage bitmap = reader.read();
    if (bitmap.isNull())
        return {};
    return Image(bitmap, 1.0, orientationOf(reader.transformation()));
}

void ImagePicker::chosen(const QString &path)
{
    if (!m_delegate)
        return;
    const Image image = path.isEmpty() ? Image() : readImage(path);
    if (image.isNull()) {
        m_delegate->imagePickerControllerDidCancel(this);
        return;
    }
    QVariantMap info{{mediaTypeKey(), mediaTypeImage()}, {originalImageKey(), QVariant::fromValue(image)}};
    if (m_allowsEditing)
        info.insert(editedImageKey(), QVariant::fromValue(centredSquare(image)));
    m_delegate->imagePickerController_didFinishPickingMediaWithInfo(this, info);
}
