/*
 * Exercises ImagePicker, a class that presents a way to choose a picture and reports the result to
 * a delegate either as a picked-media map or as a cancel. Most tests install a chooser function
 * that replaces the real file dialog and answers with a prepared path. A few clear the chooser so
 * the real QFileDialog appears, and then find and drive it as a child of the host window. Images
 * are written into a temporary folder, and a JPEG is built by hand to check that an orientation
 * tag is recorded and not baked into the pixels. The chooser is process-wide, so TearDown always
 * clears it.
 */
#include "platform/ui/ImagePicker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Delegate that keeps every picked info map and counts cancels, so tests can check exactly which
// outcome arrived and how often.
struct Recorder : ImagePickerDelegate
{
    QList<QVariantMap> picked;
    int cancelled = 0;
    void imagePickerController_didFinishPickingMediaWithInfo(ImagePicker *, const QVariantMap &info) override
    {
        picked.append(info);
    }
    void imagePickerControllerDidCancel(ImagePicker *) override { ++cancelled; }
};

// Answers every presentation with the given path, after the event loop turns.
struct ImagePickerTest : ::testing::Test
{
    QTemporaryDir dir;
    Recorder recorder;
    ImagePicker picker;
    QWidget window;
    int presentations = 0;

    void SetUp() override { picker.setDelegate(&recorder); }
    // The chooser is static, so it is cleared after each test to stop one test's fake answer
    // leaking into the next.
    void TearDown() override { ImagePicker::setChooser({}); }

    void answerWith(const QString &path)
    {
        // The fake answers through a queued call, so the result arrives after presentOver returns,
        // as with a real dialog, and tests must spin the event loop to receive it.
        ImagePicker::setChooser([this, path](QWidget *, std::function<void(const QString &)> done) {
            ++presentations;
            QMetaObject::invokeMethod(
                qApp, [done, path] { done(path); }, Qt::QueuedConnection);
        });
    }

    // Writes a solid PNG named after its size and returns its path, so each size gets its own
    // file.
    QString writeImage(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(QString("photo%1x%2.png").arg(width).arg(height));
        image.save(path);
        return path;
    }
};

} // namespace

TEST_F(ImagePickerTest, TheCameraIsUnavailableAndShowsNothing)
{
    EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera));
    EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::PhotoLibrary));
    answerWith(writeImage(4, 4));
    picker.setSourceType(ImagePicker::SourceType::Camera);
    // The camera source is unavailable, so the chooser never runs and the delegate gets one cancel
    // at once, without a presentation.
    picker.presentOver(&window);
    EXPECT_EQ(presentations, 0);
    EXPECT_FALSE(picker.isPresented());
    EXPECT_EQ(recorder.cancelled, 1);
}

TEST_F(ImagePickerTest, PickedPhotoArrivesWithItsSquareEditedVersion)
{
    answerWith(writeImage(40, 30));
    picker.setAllowsEditing(true);
    picker.presentOver(&window);
    EXPECT_TRUE(picker.isPresented());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.picked.isEmpty(); }, 2000));
    const QVariantMap info = recorder.picked.first();
    EXPECT_EQ(info.value(ImagePicker::mediaTypeKey()).toString(), ImagePicker::mediaTypeImage());
    EXPECT_EQ(info.value(ImagePicker::originalImageKey()).value<Image>().bitmap().size(), QSize(40, 30));
    // With editing allowed, the 40x30 original also arrives cropped to a square of its shorter
    // side, 30x30.
    EXPECT_EQ(info.value(ImagePicker::editedImageKey()).value<Image>().bitmap().size(), QSize(30, 30));
}

TEST_F(ImagePickerTest, CancelledOrUnreadableChoiceIsACancel)
{
    // A file with an image extension but text content tests that an unreadable choice is reported
    // as a cancel, not a pick.
    const QString notAnImage = dir.filePath("notes.png");
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    int expected = 0;
    // The empty path stands for a chooser that was closed without a choice; both answers should
    // each add exactly one cancel.
    for (const QString &path : {QString(), notAnImage}) {
        answerWith(path);
        picker.presentOver(&window);
        ++expected;
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.cancelled == expected; }, 2000)) << path.toStdString();
        // Dismissing after each answer leaves the picker free to be presented again on the next
        // pass.
        picker.dismiss();
    }
    EXPECT_EQ(recorder.cancelled, 2);
    EXPECT_TRUE(recorder.picked.isEmpty());
}

TEST_F(ImagePickerTest, LibraryOpensAFileDialogWithoutBlockingAndItsCancelIsACancel)
{
    // With no chooser installed, the picker falls back to a real file dialog parented under the
    // window.
    ImagePicker::setChooser({});
    window.show();
    picker.presentOver(&window);
    QFileDialog *dialog = nullptr;
    // The dialog is shown on a later turn of the event loop, so the test waits until it exists and
    // is visible; this also shows presentOver did not block.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (dialog = window.findChild<QFileDialog *>()) && dialog->isVisible(); }, 2000));
    EXPECT_TRUE(dialog->isModal());
    // Rejecting the dialog must reach the delegate as a cancel.
    dialog->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.cancelled == 1; }, 2000));
    EXPECT_TRUE(recorder.picked.isEmpty());
}

TEST_F(ImagePickerTest, LibraryOpensInThePicturesFolderOrHomeNeverTheWorkingFolder)
{
    ImagePicker::setChooser({});
    // The program started somewhere else than where photos are.
    const QString started = QDir::currentPath();
    // Changing into the temporary folder makes the working folder differ from both the expected
    // pictures folder and home, so opening there would fail the check.
    QDir::setCurrent(dir.path());
    const QString pictures = QDir(dir.path()).filePath(QStringLiteral("照片"));
    // A user-dirs.dirs file under XDG_CONFIG_HOME is how the pictures folder is declared on
    // freedesktop systems.
    const QString userDirs = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("user-dirs.dirs"));
    // The guard puts back the working folder and removes the written file even when an ASSERT ends
    // the test early.
    const auto restore = qScopeGuard([&] {
        QFile::remove(userDirs);
        QDir::setCurrent(started);
    });
    QDir().mkpath(QFileInfo(userDirs).path());
    const struct
    {
        const char *name;
        bool picturesExist;
        QString expected;
    } cases[] = {{"pictures", true, pictures}, {"no pictures", false, QDir::homePath()}};
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(userDirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both cases declare the same pictures path; only whether the folder exists differs, so
        // the home fallback is driven by a missing folder.
        file.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
        file.close();
        if (c.picturesExist)
            QDir().mkpath(pictures);
        else
            QDir(pictures).removeRecursively();
        picker.presentOver(&window);
        QFileDialog *dialog = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (dialog = window.findChild<QFileDialog *>()) && dialog->isVisible(); }, 2000));
        // Canonical paths are compared so symlinked or differently spelled forms of the same
        // folder still match.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(c.expected).canonicalPath());
        dialog->reject();
        // Waiting until the old dialog is gone keeps the next pass from finding it with findChild.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.findChild<QFileDialog *>(); }, 2000));
        picker.dismiss();
    }
}

TEST_F(ImagePickerTest, OrientationTagIsKeptNotApplied)
{
    // A JPEG stored sideways with the EXIF tag that says "turn right to view" (orientation 6).
    QImage sideways(40, 30, QImage::Format_RGB32);
    sideways.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sideways.save(&buffer, "JPG"));
    const QByteArray tiff = QByteArray::fromHex("4d4d002a00000008"
                                                "0001"
                                                "011200030000000100060000"
                                                "00000000");
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // A segment length counts its own two bytes plus the payload: "Exif" and two zero bytes make
    // 6, and the TIFF block is 26 bytes, so the length is 34.
    const int length = int(exif.size()) + 2;
    // The segment goes in after the first two bytes of the encoded JPEG, with its length written
    // high byte first, so 34 becomes the bytes 0 and 34.
    jpeg.insert(2, QByteArray::fromHex("ffe1") + char(length >> 8) + char(length & 0xff) + exif);
    const QString path = dir.filePath("portrait.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();

    const Image image = ImagePicker::readImage(path);
    // The stored pixels stay 40x30, so the tag is not applied to the bitmap.
    EXPECT_EQ(image.bitmap().size(), QSize(40, 30));
    EXPECT_EQ(image.orientation(), Image::Orientation::Right);
    // size() reports the upright size, with width and height swapped by the Right orientation.
    EXPECT_EQ(image.size(), QSizeF(30, 40));
}

TEST_F(ImagePickerTest, AnAnswerAfterDismissIsDropped)
{
    std::function<void(const QString &)> later;
    // Keeping the completion instead of calling it lets the test answer only after the picker has
    // been dismissed.
    ImagePicker::setChooser([&](QWidget *, std::function<void(const QString &)> done) { later = done; });
    picker.presentOver(&window);
    bool gone = false;
    picker.dismiss([&] { gone = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone; }, 2000));
    // A late answer must be ignored: it is neither a pick nor a cancel.
    later(writeImage(4, 4));
    EXPECT_TRUE(recorder.picked.isEmpty());
    EXPECT_EQ(recorder.cancelled, 0);
}
