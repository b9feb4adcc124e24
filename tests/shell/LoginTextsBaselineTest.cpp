// The start-up bench measures the application's memory at the login screen against a plain
// window showing the same texts (bench/barewindow/LoginTextsView): the two draw the same strings
// in the same fonts, or the comparison is not fair.
#include "ShellTestSupport.h"

#include "LoginTextsView.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace ShellTest;

struct ShownText
{
    QString text;
    int pixelSize;
    bool bold;
    bool operator<(const ShownText &other) const { return text < other.text; }
    bool operator==(const ShownText &other) const = default;
};

void PrintTo(const ShownText &shown, std::ostream *out)
{
    *out << shown.text.toStdString() << " " << shown.pixelSize << "px" << (shown.bold ? " bold" : "");
}

// Every text shown in the window: the labels' and buttons' texts and the fields' hints, each
// with the size and weight its font is drawn in.
std::vector<ShownText> shownTexts(QWidget *window)
{
    std::vector<ShownText> texts;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *field = qobject_cast<QLineEdit *>(widget))
            text = field->placeholderText();
        if (text.isEmpty() || !widget->isVisibleTo(window))
            continue;
        const QFontInfo font(widget->font());
        texts.push_back({text, font.pixelSize(), font.bold()});
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

class LoginTextsBaseline : public AppTest
{};

} // namespace

TEST_F(LoginTextsBaseline, ShowsTheLoginScreensTextsInTheirFonts)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    QWidget *window = delegate->window()->widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    LoginTextsView baseline;
    baseline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&baseline));
    EXPECT_EQ(shownTexts(&baseline), shownTexts(window));
}
