// Five screens as the application shows them, under the style sheet it loads at start: on each,
// every part that takes a role shows that role's colours of AppStyle (its text, and the ground
// and edge a person sees), and the parts each screen is made of are there.

#include "AccountSupport.h"
#include "HomeTestSupport.h"

#include "carpool/CarpoolScreens.h"
#include "support/NamedCases.h"
#include "support/RoleColours.h"

#include "core/ui/AppStyle.h"
#include "core/ui/AppTheme.h"
#include "core/ui/StyleRole.h"
#include "mobility/carpool/CarpoolCreateViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QMetaEnum>

namespace {

using namespace ShellTest;

// Pairs a role with the colours any visible widget carrying that role must show. The colour slots
// follow the order given by the colour set, and an entry left as {} is given no colour for that
// slot.
struct Look
{
    StyleRole::Role role;
    UiTest::RoleColours colours;
};

// The test searches this table by role name. A role a widget carries but that has no entry here
// still counts as seen, but its colours go unchecked. For example, an OutlineButton must show
// brand red, then white, then brand red in its first three slots.
const Look kLooks[] = {
    {StyleRole::Text, {AppStyle::kText, {}, {}, {}}},
    {StyleRole::SecondaryText, {AppStyle::kSecondaryText, {}, {}, {}}},
    {StyleRole::TertiaryText, {AppStyle::kTertiaryText, {}, {}, {}}},
    {StyleRole::AccentText, {AppStyle::kBrandRed, {}, {}, {}}},
    {StyleRole::OnBrandText, {AppStyle::kWhite, {}, {}, {}}},
    {StyleRole::PrimaryButton, {AppStyle::kWhite, AppStyle::kBrandRed, {}, {}}},
    {StyleRole::OutlineButton, {AppStyle::kBrandRed, AppStyle::kWhite, AppStyle::kBrandRed, {}}},
    {StyleRole::OptionButton, {AppStyle::kText, AppStyle::kWhite, AppStyle::kHairline, {}}},
    {StyleRole::InlineLinkButton, {AppStyle::kBrandRed, {}, {}, {}}},
    {StyleRole::QuietLinkButton, {AppStyle::kSecondaryText, {}, {}, {}}},
    {StyleRole::BarTextButton, {AppStyle::kWhite, {}, {}, {}}},
    {StyleRole::RemarkField, {{}, AppStyle::kWhite, AppStyle::kFormBackground, {}}},
    {StyleRole::FormRow, {{}, AppStyle::kWhite, {}, AppStyle::kHairline}},
    {StyleRole::FormBackground, {{}, AppStyle::kFormBackground, {}, {}}},
    {StyleRole::BrandPanel, {{}, AppStyle::kBrandRed, {}, {}}},
    {StyleRole::SectionGap, {{}, {}, AppStyle::kGroupedBackground, {}}},
};

// Turns an enum value into its key through Qt's meta-enum, the same spelling the widgets carry in
// their "role" property. A value with no key yields an empty name.
QString roleName(StyleRole::Role role)
{
    return QLatin1StringView(QMetaEnum::fromType<StyleRole::Role>().valueToKey(role));
}

// One screen to test: the name labels the case, reach drives the app to the screen, and parts
// lists the roles that must appear on at least one visible widget.
struct ScreenCase
{
    std::string name;
    // Walks to the screen and gives its view, null when it never came up.
    std::function<QWidget *(class AppLookTest &)> reach;
    QList<StyleRole::Role> parts;
    // Lets googletest print a case by its name rather than as raw bytes.
    friend void PrintTo(const ScreenCase &screen, std::ostream *out) { *out << screen.name; }
};

class AppLookTest : public HomeTest, public ::testing::WithParamInterface<ScreenCase>
{
public:
    QWidget *login()
    {
        LoginViewController *login = launchToLogin();
        return login ? login->view() : nullptr;
    }

    // Signs in, then waits up to kWaitMs for a list that is loaded, idle, has at least one visible
    // cell and has no progress HUD over it, so the colours are read from a settled list. It gives
    // null on timeout.
    CarpoolListViewController *carpoolList()
    {
        signInToHome(QStringLiteral("13800000001"));
        CarpoolListViewController *list = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                list = CarpoolTest::carpoolListIn(centre());
                return list && list->isViewLoaded() && CarpoolTest::listIdle(list)
                       && !list->refreshTableView()->visibleCells().isEmpty() && !ProgressHUD::HUDForView(list->view());
            },
            kWaitMs);
        if (!shown)
            return nullptr;
        // The drawer is closed only once the list is ready, with false as its argument, so the
        // list is what is on screen.
        home()->closeDrawer(false);
        return list;
    }

    QWidget *orderDetail()
    {
        // Runs order 8 through take, start and finish on the server before signing in. If any step
        // fails, no screen is reached.
        for (const char *step : {"take", "start", "finish"}) {
            if (!server.orderAction(QStringLiteral("8"), QString::fromLatin1(step)))
                return nullptr;
        }
        signInToHome(QStringLiteral("13800000001"));
        OrderDetailViewController *detail = openOrder(QStringLiteral("8"));
        // The view counts as reached only once the detail screen has its second view.
        return detail && detail->detailSecondView() ? detail->view() : nullptr;
    }

    QWidget *personalCentre()
    {
        signInToHome(QStringLiteral("13800000001"));
        UserInfoViewController::presentFrom(homeContainer());
        auto *centre = ShellTest::waitForTop<UserInfoViewController>(*delegate);
        return centre ? centre->view() : nullptr;
    }

    // Reuses the carpool-list path, so every wait it does also applies here, then presses the
    // create button and waits for the form to be on top.
    QWidget *createForm()
    {
        CarpoolListViewController *list = carpoolList();
        if (!list)
            return nullptr;
        list->CarpoolCreateButtonPress();
        auto *form = HomeTest::waitForTop<CarpoolCreateViewController>();
        return form ? form->view() : nullptr;
    }
};

// Walks the screen's view and all its descendants. Only visible widgets with a non-empty role are
// recorded or checked, so a hidden part neither fails nor satisfies the parts list.
TEST_P(AppLookTest, EveryPartShowsTheColoursOfItsRole)
{
    QWidget *view = GetParam().reach(*this);
    ASSERT_TRUE(view) << "the screen came up";
    // Confirms the colours being checked come from the theme's sheet and not from some other
    // sheet.
    EXPECT_EQ(qApp->styleSheet(), AppTheme::styleSheet()) << "the application's sheet is in place";
    QSet<QString> seen;
    QList<QWidget *> parts = view->findChildren<QWidget *>();
    // Putting the root view first means its own role is checked too.
    parts.prepend(view);
    for (QWidget *part : parts) {
        const QString role = part->property("role").toString();
        if (role.isEmpty() || !part->isVisible())
            continue;
        seen.insert(role);
        const auto look =
            std::find_if(std::begin(kLooks), std::end(kLooks), [&](const Look &l) { return roleName(l.role) == role; });
        if (look == std::end(kLooks))
            continue;
        // Tags any colour failure with the role and the widget's class, since many widgets share a
        // role.
        SCOPED_TRACE(role.toStdString() + " " + part->metaObject()->className());
        UiTest::expectRoleColours(part, look->colours);
    }
    // Each listed role must have been seen at least once. The number of widgets with that role
    // does not matter.
    for (StyleRole::Role part : GetParam().parts)
        EXPECT_TRUE(seen.contains(roleName(part))) << "the screen shows a " << roleName(part).toStdString();
}

// The five cases are named for googletest by NamedCases::ByName.
INSTANTIATE_TEST_SUITE_P(
    Screens, AppLookTest,
    ::testing::Values(
        ScreenCase{"Login",
                   [](AppLookTest &t) { return t.login(); },
                   {StyleRole::PrimaryButton, StyleRole::InlineLinkButton, StyleRole::QuietLinkButton}},
        ScreenCase{"CarpoolList",
                   [](AppLookTest &t) -> QWidget * {
                       // The lambda states QWidget * as its return type because the path through
                       // carpoolList gives a list controller, not a view.
                       CarpoolListViewController *list = t.carpoolList();
                       return list ? list->view() : nullptr;
                   },
                   {StyleRole::PrimaryButton, StyleRole::Text, StyleRole::TertiaryText, StyleRole::AccentText}},
        ScreenCase{"OrderDetail",
                   [](AppLookTest &t) { return t.orderDetail(); },
                   {StyleRole::OutlineButton, StyleRole::Text, StyleRole::TertiaryText, StyleRole::SectionGap}},
        ScreenCase{"PersonalCentre",
                   [](AppLookTest &t) { return t.personalCentre(); },
                   {StyleRole::BrandPanel, StyleRole::OnBrandText, StyleRole::BarTextButton, StyleRole::PrimaryButton,
                    StyleRole::Text}},
        ScreenCase{"CreateForm",
                   [](AppLookTest &t) { return t.createForm(); },
                   {StyleRole::FormBackground, StyleRole::FormRow, StyleRole::OptionButton, StyleRole::RemarkField,
                    StyleRole::PrimaryButton, StyleRole::Text}}),
    NamedCases::ByName());

} // namespace
