// Qt's own texts, which the application does not draw itself: with Qt's translation installed
// they are Chinese, the way the program installs it at start; without the file they stay in
// English and one warning says so.

#include "platform/ui/QtTranslations.h"
#include "platform/ui/ImagePicker.h"
#include "support/LogCapture.h"
#include "support/NamedCases.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QStringList contextMenuOfATextField()
{
    QLineEdit field("13800000001");
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    // Without the shortcut shown after a tab.
    for (const QAction *action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

// The photo library's dialog, as a profile picture opens it: its labels and buttons.
QStringList photoLibraryDialog()
{
    ImagePicker picker;
    QWidget window;
    window.show();
    picker.presentOver(&window);
    QFileDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window.findChild<QFileDialog *>()) && dialog->isVisible(); }, 2000))
        return {"(no file dialog)"};
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    dialog->reject();
    return texts;
}

struct QtTextCase
{
    std::string name;
    std::function<QStringList()> texts;
    QStringList english;
    QStringList chinese;
};

void PrintTo(const QtTextCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each case starts without a translation, whichever ran before it in the process.
class QtOwnTexts : public ::testing::TestWithParam<QtTextCase>
{
protected:
    void TearDown() override
    {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

} // namespace

TEST_P(QtOwnTexts, AreChineseWithQtsTranslation)
{
    const QtTextCase &c = GetParam();
    ASSERT_TRUE(QtTranslations::install("qtbase"));
    const QStringList texts = c.texts();
    for (const QString &text : c.chinese)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(" | ").toStdString();
}

TEST_P(QtOwnTexts, StayEnglishWithOneWarningWithoutTheFile)
{
    const QtTextCase &c = GetParam();
    QTemporaryDir empty;
    {
        const LogCapture logs;
        EXPECT_FALSE(QtTranslations::install("qtbase", empty.path()));
        EXPECT_EQ(logs.lines(QtWarningMsg).size(), 1) << logs.all().toStdString();
    }
    const QStringList texts = c.texts();
    for (const QString &text : c.english)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(QtTranslations, QtOwnTexts,
                         ::testing::Values(QtTextCase{"TextFieldContextMenu",
                                                      contextMenuOfATextField,
                                                      {"&Copy", "&Paste"},
                                                      {"复制(&C)", "粘贴(&P)"}},
                                           QtTextCase{"PhotoLibraryDialog",
                                                      photoLibraryDialog,
                                                      {"Look in:", "File &name:", "&Open"},
                                                      {"查找范围：", "文件名称(&N)：", "打开(&O)"}}),
                         NamedCases::ByName());
