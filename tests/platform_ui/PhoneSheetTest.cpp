// The phone's controls in one sheet: it styles every part and no other, each part draws in
// PhoneLook's values, and the sheet stays on the controls that hold it.

#include "TableViewTestSupport.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

#include "platform/map/MapView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TextField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

// Collects the part names the sheet selects on: each [phonePart="Name"] selector in
// PhoneSheet::styleSheet() adds its captured name, and a name used by several rules counts once
// because the result is a set.
QSet<QString> partsInTheSheet()
{
    // Only word characters inside the quotes are captured, so a selector whose value holds any
    // other character is not counted.
    const QRegularExpression selector(QStringLiteral("\\[phonePart=\"(\\w+)\"\\]"));
    QSet<QString> parts;
    for (const QRegularExpressionMatch &match : selector.globalMatch(PhoneSheet::styleSheet()))
        parts.insert(match.captured(1));
    return parts;
}

// Reads every key of PhoneSheet::Part as text from Qt's meta-object data, so the list follows the
// enum without a copy kept by hand.
QSet<QString> partNames()
{
    const QMetaEnum parts = QMetaEnum::fromType<PhoneSheet::Part>();
    QSet<QString> names;
    for (int i = 0; i < parts.keyCount(); ++i)
        names.insert(QLatin1StringView(parts.key(i)));
    return names;
}

TEST(PhoneSheet, StylesEveryPartAndNoOther)
{
    // Comparing the two sets fails both ways: on a part the sheet never styles, and on a selector
    // that names no part.
    EXPECT_EQ(partsInTheSheet(), partNames());
}

// A control as a screen shows it, and what of PhoneLook it shows: the colour of its text, of
// its ground (inside, clear of text and corners) and of its top edge, and its type size. Those
// left out are not checked.
struct PartCase
{
    std::string name;
    // Builds the control under the host and returns the widget to be measured; the alert cases
    // ignore the host and show their own alert.
    std::function<QWidget *(QWidget *host)> make;
    std::optional<QColor> text = {};
    std::optional<QColor> ground = {};
    std::optional<QColor> topEdge = {};
    std::optional<int> fontPixels = {};
    friend void PrintTo(const PartCase &part, std::ostream *out) { *out << part.name; }
};

// Alpha runs from 0 to 1, which is why the disabled case divides kDisabledItemAlpha by 255.
QColor phone(quint32 rgb, qreal alpha = 1.0)
{
    return Color::fromRGB(rgb, alpha);
}

class PartLook : public UiTest::InstantAnimations, public ::testing::WithParamInterface<PartCase>
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        host.resize(320, 568);
        host.show();
        // The grabs below need the host on screen, so the setup stops here if the window is never
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void TearDown() override
    {
        // Dialogs a case leaves open are dismissed by their first button without animation, so
        // none is still showing in the next case.
        for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
            dialog->dismissWithClickedButtonIndex(0, false);
        UiTest::InstantAnimations::TearDown();
    }
    QWidget host;
};

TEST_P(PartLook, IsDrawnInPhoneLooksColoursByTheSheetOfItsControl)
{
    const PartCase &c = GetParam();
    QWidget *widget = c.make(&host);
    // Polishing applies the style sheet now, so the palette and font read below hold the sheet's
    // values and not defaults.
    widget->ensurePolished();
    const QImage picture = widget->grab().toImage();
    // Pixels are sampled halfway across, away from rounded corners and side borders.
    const int middle = widget->width() / 2;
    if (c.text) {
        // The palette role follows the widget's kind: buttons draw in ButtonText, line edits in
        // Text and anything else, such as a label, in WindowText.
        const QPalette::ColorRole role = qobject_cast<QAbstractButton *>(widget) ? QPalette::ButtonText
                                         : qobject_cast<QLineEdit *>(widget)     ? QPalette::Text
                                                                                 : QPalette::WindowText;
        // A disabled widget is read from the Disabled group, which is where the faded tint of the
        // DisabledBarButton case must show.
        const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
        // Compared as #AARRGGBB names so alpha counts too; the pixel checks below compare #RRGGBB
        // only.
        EXPECT_EQ(widget->palette().color(group, role).name(QColor::HexArgb), c.text->name(QColor::HexArgb));
    }
    if (c.ground) {
        // Row 4 lies just under the top edge, inside the control's ground.
        EXPECT_EQ(picture.pixelColor(middle, 4).name(), c.ground->name());
    }
    if (c.topEdge) {
        // Row 0 is the control's top edge line.
        EXPECT_EQ(picture.pixelColor(middle, 0).name(), c.topEdge->name());
    }
    if (c.fontPixels) {
        EXPECT_EQ(widget->font().pixelSize(), *c.fontPixels);
    }
    // The sheet goes with the control alone: neither the screen under it nor the application
    // holds it.
    EXPECT_TRUE(host.styleSheet().isEmpty());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// The right button of a one-item navigation bar is the widget measured; passing false gives the
// disabled case.
QWidget *barButton(QWidget *host, bool enabled)
{
    auto *bar = new NavigationBar(host);
    auto *item = new NavigationItem(bar);
    auto *done = new BarButtonItem(QStringLiteral("完成"), item);
    done->setEnabled(enabled);
    item->setRightBarButtonItem(done);
    bar->setItem(item, QString());
    bar->show();
    return bar->rightButton();
}

// An alert of two buttons side by side.
AlertView *alert()
{
    // Button 0 is the cancel button and button 1 the other one, as the cases below pick them.
    auto *alert = new AlertView(QStringLiteral("版本更新"), QStringLiteral("有新版本"), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("前往")});
    alert->show();
    return alert;
}

// An action sheet with a title, a destructive button, another and cancel.
ActionSheet *sheet(QWidget *host)
{
    // The fourth argument is the destructive title; the DestructiveButton case reads button 0, so
    // that button comes first.
    auto *sheet = new ActionSheet(QStringLiteral("选择照片"), nullptr, QStringLiteral("取消"), QStringLiteral("删除"),
                                  {QStringLiteral("拍照")});
    sheet->showInView(host);
    return sheet;
}

QWidget *deleteButton(QWidget *host)
{
    TableView *rows = editableRowsOver(host);
    // A leftward drag of 100 pixels across a row brings up the row's delete button.
    dragOn(rows->viewport(), {300, 64}, {200, 64});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(rows->deleteButton()->isVisible());
    return rows->deleteButton();
}

QWidget *refreshTitle(QWidget *host)
{
    auto *refresh = new RefreshControl(editableRowsOver(host));
    refresh->setTitle(QStringLiteral("下拉刷新"));
    // The refresh control's first QLabel child is taken as its title.
    return refresh->findChild<QLabel *>();
}

QWidget *toastText(QWidget *host)
{
    auto *toast = new ProgressHUD(host);
    toast->setMode(ProgressHUD::Mode::Text);
    toast->setLabelText(QStringLiteral("网络请求失败"));
    toast->show(false);
    return toast->findChild<QLabel *>();
}

// A marker at the map's centre is added and selected so its callout shows; the first QLabel under
// the map is taken as the callout.
QWidget *mapCallout(QWidget *host)
{
    auto *map = new MapView(host);
    map->setGeometry(host->rect());
    map->show();
    auto marker = std::make_shared<PointAnnotation>();
    marker->coordinate = map->centerCoordinate();
    marker->title = QStringLiteral("人民广场");
    map->addAnnotation(marker);
    map->selectAnnotation(marker);
    auto *callout = map->findChild<QLabel *>();
    EXPECT_TRUE(callout && callout->isVisible());
    return callout;
}

QWidget *field(QWidget *host, bool focused)
{
    auto *field = new TextField(host);
    // The field stands well inside the 320-wide host, so row 0 of its picture is its own top edge.
    field->setGeometry(30, 130, 260, 40);
    field->show();
    if (focused) {
        field->setFocus();
        // The case waits for focus to land before the picture is taken, so the focused edge is
        // what gets drawn.
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    }
    return field;
}

// Each case sets only the values it checks; for instance the pressed button checks its ground
// alone.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartLook,
    ::testing::Values(
        PartCase{.name = "BarButton",
                 .make = [](QWidget *host) { return barButton(host, true); },
                 .text = phone(PhoneLook::kTint),
                 .fontPixels = PhoneLook::kBarItemFontPixels},
        PartCase{.name = "DisabledBarButton",
                 .make = [](QWidget *host) { return barButton(host, false); },
                 .text = phone(PhoneLook::kTint, PhoneLook::kDisabledItemAlpha / 255.0)},
        PartCase{.name = "AlertPanel",
                 .make = [](QWidget *) { return alert()->findChild<QWidget *>(QStringLiteral("alertPanel")); },
                 .ground = phone(PhoneLook::kWhite)},
        PartCase{.name = "AlertText",
                 .make = [](QWidget *) { return alert()->findChild<QLabel *>(QStringLiteral("title")); },
                 .text = phone(PhoneLook::kBlack),
                 .fontPixels = PhoneLook::kAlertTitleFontPixels},
        PartCase{.name = "DialogButton",
                 .make = [](QWidget *) { return alert()->buttonAtIndex(1); },
                 .text = phone(PhoneLook::kTint),
                 .ground = phone(PhoneLook::kWhite),
                 .topEdge = phone(PhoneLook::kDialogHairline),
                 .fontPixels = PhoneLook::kDialogButtonFontPixels},
        PartCase{.name = "PressedDialogButton",
                 .make =
                     [](QWidget *) {
                         QAbstractButton *button = alert()->buttonAtIndex(0);
                         // setDown draws the button held down without a click, so the alert stays
                         // open.
                         button->setDown(true);
                         return button;
                     },
                 .ground = phone(PhoneLook::kDialogPressed)},
        PartCase{.name = "DestructiveButton",
                 .make = [](QWidget *host) { return sheet(host)->buttonAtIndex(0); },
                 .text = phone(PhoneLook::kDestructive),
                 .ground = phone(PhoneLook::kWhite)},
        PartCase{.name = "SheetPanel",
                 .make = [](QWidget *host) { return sheet(host)->findChild<QWidget *>(QStringLiteral("sheetPanel")); },
                 .ground = phone(PhoneLook::kGroupedBackground)},
        PartCase{.name = "SheetTitle",
                 .make = [](QWidget *host) { return sheet(host)->findChild<QLabel *>(); },
                 .text = phone(PhoneLook::kSheetTitle),
                 .ground = phone(PhoneLook::kWhite),
                 .fontPixels = PhoneLook::kSheetTitleFontPixels},
        PartCase{.name = "DeleteButton",
                 .make = deleteButton,
                 .text = phone(PhoneLook::kWhite),
                 .ground = phone(PhoneLook::kDestructive),
                 .fontPixels = PhoneLook::kDeleteFontPixels},
        PartCase{.name = "RefreshTitle",
                 .make = refreshTitle,
                 .text = phone(PhoneLook::kRefreshText),
                 .fontPixels = PhoneLook::kRefreshFontPixels},
        PartCase{.name = "Toast",
                 .make = toastText,
                 .text = phone(PhoneLook::kHudText),
                 .fontPixels = PhoneLook::kHudFontPixels},
        PartCase{.name = "MapCallout",
                 .make = mapCallout,
                 .text = phone(PhoneLook::kCalloutText),
                 .ground = phone(PhoneLook::kWhite),
                 .topEdge = phone(PhoneLook::kCalloutBorder)},
        PartCase{.name = "TextField",
                 .make = [](QWidget *host) { return field(host, false); },
                 .ground = phone(PhoneLook::kWhite),
                 .topEdge = phone(PhoneLook::kSeparator),
                 .fontPixels = PhoneLook::kFieldFontPixels},
        PartCase{.name = "FocusedTextField",
                 .make = [](QWidget *host) { return field(host, true); },
                 .topEdge = phone(PhoneLook::kSecondaryLabel)}),
    NamedCases::ByName());

} // namespace
