/*
 * Checks the keys FormKeys::attach gives a form. Return or keypad Enter moves to the next listed
 * field that takes focus. Return in the last one-line field presses the main button, but only when
 * a tap could. A multi-line text keeps Return and Tab for itself, and Ctrl+Return there presses
 * the button. A last test checks that FormKeys::setTabOrder sets the Tab walk. The fixture counts
 * clicks in `presses`, so each test can tell whether a key pressed the button.
 */
#include "support/UiTest.h"

#include "core/ui/FormKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Three one-line fields, one the keyboard cannot reach, a multi-line text and the main button.
class FormKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(320, 400);
        name = new QLineEdit(&form);
        readOnly = new QLineEdit(&form);
        // With no focus policy this field cannot take the keyboard, so Return from name must skip
        // it and land on city.
        readOnly->setFocusPolicy(Qt::NoFocus);
        city = new QLineEdit(&form);
        note = new QPlainTextEdit(&form);
        send = new QPushButton("保存", &form);
        // Counts every click of the button, whether it came from a tap or from FormKeys.
        QObject::connect(send, &QPushButton::clicked, [this] { ++presses; });
        // The list order is the order Return walks. The multi-line note comes after city, so
        // Return in city moves to note and does not press send.
        FormKeys::attach({name, readOnly, city, note}, send);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
    }

    QWidget form;
    QLineEdit *name;
    QLineEdit *readOnly;
    QLineEdit *city;
    QPlainTextEdit *note;
    QPushButton *send;
    int presses = 0;
};

TEST_F(FormKeysTest, ReturnMovesToTheNextFieldThatTakesFocus)
{
    // Both keys run the same walk; the keypad Enter carries KeypadModifier as a real keypad key
    // does.
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Focus starts again at name on each round, so the second key meets the same fields.
        name->setFocus();
        QTest::keyClick(name, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), city) << "the field the keyboard cannot reach is passed over";
        QTest::keyClick(city, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), note);
        // Neither key pressed the button, because each field it was pressed in had a field after
        // it.
        EXPECT_EQ(presses, 0);
    }
}

TEST_F(FormKeysTest, MultiLineKeepsReturnAndTabAndCtrlReturnPressesTheButton)
{
    note->setFocus();
    QTest::keyClicks(note, "first");
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, "second");
    EXPECT_EQ(note->toPlainText(), "first\nsecond");
    EXPECT_EQ(presses, 0);

    QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(note->toPlainText(), "first\nsecond");

    // send is the widget made after note, so Tab from note goes to it.
    QTest::keyClick(note, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), send) << "Tab leaves the text instead of writing into it";
}

TEST_F(FormKeysTest, ReturnInTheLastFieldPressesTheButtonAsATapWould)
{
    // Attaching again with only name makes name the last field, so Return there presses send.
    FormKeys::attach({name}, send);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(presses, 1);

    // A disabled button and then a hidden one each ignore Return, so the count stays at 1.
    send->setEnabled(false);
    QTest::keyClick(name, Qt::Key_Return);
    send->setEnabled(true);
    send->hide();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(presses, 1) << "a button that takes no taps takes no keys";
}

TEST_F(FormKeysTest, TabWalksTheGivenOrder)
{
    // This order puts note before city, unlike the order the widgets were made in, so the walk can
    // only pass by following the given list.
    FormKeys::setTabOrder({name, note, city, send});
    name->setFocus();
    QList<QWidget *> walked;
    // Three Tabs from name should visit the rest of the list in turn.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget());
    }
    EXPECT_EQ(walked, (QList<QWidget *>{note, city, send}));
}

} // namespace
