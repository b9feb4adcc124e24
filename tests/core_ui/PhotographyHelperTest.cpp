#include "support/UiTest.h"

#include "core/ui/PhotographyHelper.h"
#include "platform/ui/ViewController.h"

#include <QTemporaryDir>

namespace {

class PhotographyHelperTest : public ::testing::Test
{
protected:
    // Clears the chooser set by answerWith, so it does not reach later tests.
    void TearDown() override { ImagePicker::setChooser({}); }

    // Every presentation is answered with `path` on the next turn of the event loop.
    void answerWith(const QString &path)
    {
        ImagePicker::setChooser([this, path](QWidget *, std::function<void(const QString &)> done) {
            ++presentations;
            // The queued call holds back `done` until the event loop runs, so the pick call
            // returns before the answer comes. The tests wait for it with qWaitFor.
            QMetaObject::invokeMethod(
                qApp, [done, path] { done(path); }, Qt::QueuedConnection);
        });
    }

    void pick(ImagePicker::SourceType source)
    {
        helper.showOnPickerViewControllerSourceType_mediaTypes_onViewController_compled(
            source, {ImagePicker::mediaTypeImage()}, &screen, [this](const Image &image, const QVariantMap &info) {
                ++calls;
                lastImage = image;
                lastInfo = info;
            });
    }

    QTemporaryDir dir;
    ViewController screen;
    PhotographyHelper helper;
    int presentations = 0;
    int calls = 0;
    Image lastImage;
    QVariantMap lastInfo;
};

} // namespace

TEST_F(PhotographyHelperTest, CameraRunsTheBlockAtOnceWithNothing)
{
    answerWith(QString());
    pick(ImagePicker::SourceType::Camera);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lastImage.isNull());
    EXPECT_TRUE(lastInfo.isEmpty());
    // The camera never reaches the chooser.
    EXPECT_EQ(presentations, 0);
}

TEST_F(PhotographyHelperTest, PickedPhotoArrivesInTheInformationAndTheBlockIsReleased)
{
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString path = dir.filePath("photo.png");
    ASSERT_TRUE(photo.save(path));
    answerWith(path);

    pick(ImagePicker::SourceType::PhotoLibrary);
    EXPECT_EQ(presentations, 1);
    // The picker shown holds the media types the caller asked for.
    const QList<ImagePicker *> pickers = helper.findChildren<ImagePicker *>();
    ASSERT_EQ(pickers.size(), 1);
    EXPECT_EQ(pickers.first()->mediaTypes(), QStringList{ImagePicker::mediaTypeImage()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 2000));
    // The image argument stays empty; the photo comes only in the information map.
    EXPECT_TRUE(lastImage.isNull());
    // The 60 by 40 photo arrives as the edited image at 40 by 40.
    EXPECT_EQ(lastInfo.value(ImagePicker::editedImageKey()).value<Image>().bitmap().size(), QSize(40, 40));
    // Once the block is released, didFinishTakeMediaCompled reports false.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !helper.didFinishTakeMediaCompled(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return helper.findChildren<ImagePicker *>().isEmpty(); }, 2000));
}

TEST_F(PhotographyHelperTest, CancelledPickRunsNoBlock)
{
    answerWith(QString());
    pick(ImagePicker::SourceType::PhotoLibrary);
    // Waiting until the block is released first means a late call would still be counted before
    // calls is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !helper.didFinishTakeMediaCompled(); }, 2000));
    EXPECT_EQ(calls, 0);
}
