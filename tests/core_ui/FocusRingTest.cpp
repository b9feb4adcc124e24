#include "support/UiTest.h"

#include "core/ui/AppStyle.h"
#include "core/ui/FocusRing.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A field and two buttons in the application's own looks: the red filled one and a plain one.
class FocusRingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FocusRing::install();
        form.resize(320, 200);
        form.setStyleSheet("background: white;");
        field = new QLineEdit(&form);
        field->setGeometry(20, 20, 280, 40);
        red = new QPushButton("登录", &form);
        red->setGeometry(20, 80, 280, 44);
        red->setStyleSheet(QString("QPushButton { background-color: %1; color: white; border: none; }")
                               .arg(AppStyle::css(AppStyle::kBrandRed)));
        plain = new QPushButton("忘记密码?", &form);
        plain->setGeometry(200, 140, 100, 44);
        plain->setStyleSheet("QPushButton { border: none; background: transparent; }");
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        field->setFocus();
    }

    // The colour at a point of a button's top edge, as the screen shows it.
    QColor edgeOf(QWidget *button, int inset)
    {
        return form.grab().toImage().pixelColor(button->geometry().center().x(), button->y() + inset);
    }

    QWidget form;
    QLineEdit *field;
    QPushButton *red;
    QPushButton *plain;
};

TEST_F(FocusRingTest, EveryButtonTabReachesShowsTheRingOnItsOwnBackground)
{
    for (QPushButton *button : {red, plain}) {
        SCOPED_TRACE(button->text().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button);
        ASSERT_NE(FocusRing::ringOf(button), nullptr);
        EXPECT_TRUE(FocusRing::ringOf(button)->isVisible());
        EXPECT_EQ(FocusRing::ringOf(button)->geometry(), button->rect());
        EXPECT_EQ(edgeOf(button, 0), AppStyle::color(AppStyle::kFocusRingOuter));
        EXPECT_EQ(edgeOf(button, AppStyle::kFocusRingWidth), AppStyle::color(AppStyle::kFocusRingInner));
        EXPECT_EQ(edgeOf(red, 10), AppStyle::color(AppStyle::kBrandRed)) << "the ring hides nothing inside it";
    }
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screens"));
    QDir().mkpath(folder.path());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(FocusRing::ringOf(plain), nullptr) << "one ring, on the control that has the focus";
    EXPECT_TRUE(form.grab().save(folder.filePath("focus-ring.png")));
}

TEST_F(FocusRingTest, ATapShowsNoRing)
{
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_NE(FocusRing::ringOf(red), nullptr);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), plain);
    EXPECT_EQ(FocusRing::ringOf(red), nullptr);
    EXPECT_EQ(FocusRing::ringOf(plain), nullptr);
    EXPECT_EQ(edgeOf(red, 0), AppStyle::color(AppStyle::kBrandRed)) << "the button looks as it did before the keys";
    QTest::mouseClick(red, Qt::LeftButton);
    EXPECT_EQ(edgeOf(red, 10), AppStyle::color(AppStyle::kBrandRed));
}

TEST_F(FocusRingTest, FocusThatMovesOnWhenItsControlHidesShowsNoRing)
{
    ASSERT_TRUE(field->hasFocus());
    field->hide();
    EXPECT_TRUE(red->hasFocus()) << "the toolkit moves the focus on as if by Tab";
    EXPECT_EQ(FocusRing::ringOf(red), nullptr);
}

// A window that closes on a key press, as the file dialog does when a picture is chosen with
// Enter, never sees the key's release. The mouse clicks after it still show no ring, not even
// when the clicked control goes and the focus moves on by itself; the next key shows it again.
TEST_F(FocusRingTest, AKeyWhoseReleaseNeverCameLeavesNoRingForTheMouse)
{
    QDialog chooser;
    auto *open = new QPushButton("打开", &chooser);
    open->setDefault(true);
    QObject::connect(open, &QPushButton::clicked, &chooser, &QDialog::accept);
    chooser.show();
    chooser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    open->setFocus();
    QTest::keyPress(open, Qt::Key_Return);
    ASSERT_FALSE(chooser.isVisible());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The clicked button's screen goes, as when it opens another.
    QObject::connect(plain, &QPushButton::clicked, plain, &QWidget::hide);
    QTest::mouseClick(plain, Qt::LeftButton);
    QWidget *now = QApplication::focusWidget();
    ASSERT_TRUE(now && now != plain);
    EXPECT_EQ(FocusRing::ringOf(now), nullptr);

    QTest::keyClick(now, Qt::Key_Tab);
    EXPECT_NE(FocusRing::ringOf(QApplication::focusWidget()), nullptr);
}

} // namespace
