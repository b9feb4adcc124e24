// The tour of the application's main paths. Each test walks one path the way a person would,
// against a stand-in back-end of its own, and pictures every screen on the way as
// SCREEN_STATE. A screen that does not come up fails the test with its name. A new path is a
// new test: walk to the screen, then `ASSERT_TRUE(screen) << unreachable(name); shot(name);`.

#include "ScreenShots.h"

#include "carpool/CarpoolScreens.h"
#include "shell/AccountSupport.h"
#include "shell/HomeTestSupport.h"

#include "core/api/EventDto.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/TTRatingbar.h"
#include "mobility/callcar/CallCarOrderCreator.h"
#include "mobility/carpool/CarpoolCreateViewController.h"
#include "platform/ui/Images.h"
#include "platform/ui/PagingScrollView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/account/PickerField.h"
#include "shell/account/SafeConfirmViewController.h"
#include "shell/app/LoadingViewController.h"
#include "shell/app/WelcomeViewController.h"
#include "shell/personal/AboutViewController.h"
#include "shell/personal/EventListViewController.h"
#include "shell/personal/MessageDetailViewController.h"
#include "shell/personal/MessageListViewController.h"
#include "shell/personal/QRcodeViewController.h"
#include "shell/personal/SalaryViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

using namespace ShellTest;

// The staff accounts the tour signs in with: kSalaryStaff for the salary path, kStaff for the
// other paths after sign-in.
const QString kStaff = QStringLiteral("13800000001");
const QString kSalaryStaff = QStringLiteral("13800000003");

// A free function so the test bodies can write unreachable(name) without the class prefix.
std::string unreachable(const QString &name)
{
    return ScreenShots::unreachable(name);
}

class ScreenTour : public HomeTest
{
protected:
    // Each picture also checks the window for buttons that UiTest::unnamedButtons reports; both
    // checks are EXPECTs, so a failed picture is reported and the walk goes on to the next screen.
    void shot(const QString &name)
    {
        QWidget *window = delegate->window()->widget();
        EXPECT_TRUE(ScreenShots::shoot(window, name)) << "could not picture \"" << name.toStdString() << "\"";
        EXPECT_EQ(UiTest::unnamedButtons(window), QStringList()) << "on \"" << name.toStdString() << "\"";
    }

    // The top screen of whatever is shown in the window (a presented stack, or the home's centre).
    template <typename Screen>
    Screen *waitForShown()
    {
        // Callers treat a null result as the screen never coming up and fail with its name.
        return ShellTest::waitForTop<Screen>(*delegate);
    }

    static void tapRow(TableView *table, int row)
    {
        // The row's rect is in content coordinates; subtracting contentOffset moves it into the
        // viewport, so a row at y 300 with the table scrolled by 120 is tapped at y 180.
        const QRect rect = table->rectForRowAtIndexPath({0, row}).translated(0, -table->contentOffset());
        UiTest::tap(table->viewport(), rect.center());
    }

    bool waitForToast(const QString &text)
    {
        // Polls the recorded toast texts until one equals the text exactly, or until kWaitMs
        // passes.
        return QTest::qWaitFor([&] { return toasts.texts.contains(text); }, kWaitMs);
    }

    // Settled: the spinner of every HUD on the screen gone.
    static bool settled(ViewController *screen)
    {
        // The wait ends as soon as ProgressHUD::HUDForView finds no HUD on the screen's view; a
        // screen that never had one is settled at once.
        return QTest::qWaitFor([&] { return !ProgressHUD::HUDForView(screen->view()); }, kWaitMs);
    }

    // The page has drawn something besides its white background.
    static bool painted(QWidget *view)
    {
        // Checks every fourth pixel in each direction, a sixteenth of the page; any pixel that is
        // not pure white counts as drawn.
        const QImage image = view->grab().toImage();
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
            }
        }
        return false;
    }

    // The rows have slid in once none of them is still faded.
    static bool rowsIn(TableView *table)
    {
        // A visible cell with any graphics effect is taken as still sliding in; a table with no
        // visible cells never counts as in.
        const auto cells = table->visibleCells();
        return !cells.isEmpty()
               && std::none_of(cells.begin(), cells.end(), [](QWidget *c) { return c->graphicsEffect(); });
    }

    // The carpool list at home with its rows in and no spinner left; null if it never gets there.
    CarpoolListViewController *waitForCarpoolRows()
    {
        CarpoolListViewController *list = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                // Looked up again on each poll rather than once, so a list that appears only after
                // the wait began is still found.
                list = CarpoolTest::carpoolListIn(centre());
                return list && list->isViewLoaded() && CarpoolTest::listIdle(list) && rowsIn(list->refreshTableView())
                       && !ProgressHUD::HUDForView(list->view());
            },
            kWaitMs);
        // Null when the wait ran out, even if a list had been found along the way.
        return shown ? list : nullptr;
    }

    // Signed in, the carpool list with its rows, the drawer it opens on its first showing shut.
    CarpoolListViewController *openCarpoolList()
    {
        signInToHome(kStaff);
        CarpoolListViewController *list = waitForCarpoolRows();
        if (!list)
            return nullptr;
        // The drawer is shut and then waited on until home reports it shut, so no picture taken
        // after this shows it.
        home()->closeDrawer(false);
        return QTest::qWaitFor([&] { return !home()->isLeftDrawerOpen(); }, kWaitMs) ? list : nullptr;
    }

    UserInfoViewController *openPersonalCentre(const QString &account)
    {
        signInToHome(account);
        // ASSERTs inside signInToHome end only that helper; HasFatalFailure carries the failure
        // out so this returns null instead of going on.
        if (HasFatalFailure())
            return nullptr;
        // Presented over the home container, so waitForShown finds it as the top of the presented
        // stack.
        UserInfoViewController::presentFrom(homeContainer());
        return waitForShown<UserInfoViewController>();
    }

    // A message as the push channel files it for the signed-in staff member.
    static void storeMessage(const QString &title, const QString &text, const QString &time)
    {
        MessageDto message;
        message.title = title;
        message.msg = text;
        message.time = time;
        message.read = QStringLiteral("0");
        // Taken from the user cache, so this must run after sign-in; the ASSERT on insert ends
        // only this helper.
        message.staffNo = UserInfoCache::shareApi()->mcUserModel()->staffNo;
        ASSERT_TRUE(message.insert());
    }
};

TEST_F(ScreenTour, LaunchWelcomeAndLogin)
{
    // The version check answers late, so the launch screen stays up long enough to see.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.comm.upgrade"), QStringLiteral("delay"), 3000));
    // launch must follow the failNext call, so that the delay is already queued when the version
    // check is sent.
    launch();
    ViewController *loading = delegate->window()->rootViewController();
    // Right after launch the window's root must be a loaded LoadingViewController.
    ASSERT_TRUE(loading && loading->isViewLoaded() && qobject_cast<LoadingViewController *>(loading))
        << unreachable("launch");
    shot("launch");

    auto *welcome = waitForShown<WelcomeViewController>();
    ASSERT_TRUE(welcome) << unreachable("welcome");
    shot("welcome_first_page");
    welcome->imageScrollView()->setCurrentPage(2);
    shot("welcome_last_page");

    QPushButton *start = welcome->startButton();
    QWidget *window = delegate->window()->widget();
    // Tapped through the window at the button's centre mapped into window coordinates, so the tap
    // goes where a person's finger would rather than straight to the button.
    UiTest::tap(window, start->mapTo(window, start->rect().center()));
    LoginViewController *login = nullptr;
    // The assignment inside the condition keeps the last login screen found, for use after the
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (login = presentedLogin(*delegate)) && login->isViewLoaded(); }, kWaitMs))
        << unreachable("login");
    shot("login_empty");
    fillIn(login, kStaff, QStringLiteral("123456"), true);
    shot("login_filled");
}

TEST_F(ScreenTour, FirstLoginBindsThePhoneAndCompletesTheProfile)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login) << unreachable("login");
    // An account used only by this test, whose sign-in leads to the password screen rather than
    // home.
    fillIn(login, QStringLiteral("13800000002"), QStringLiteral("123456"), true);
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    auto *change = waitForShown<ChangePasswordViewController>();
    ASSERT_TRUE(change) << unreachable("first login password");
    const QString phone = QStringLiteral("13800000022");
    change->mobilePhoneTextField()->setText(phone);
    QTest::mouseClick(change->getVerifyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForToast(QStringLiteral("验证码已经发送"))) << unreachable("first login password with a code sent");
    // The code is read from the server for this phone and the "CC_CHANGEBIND" purpose, after the
    // toast confirmed it was sent.
    change->verifyCodeTextField()->setText(server.smsCode(phone, QStringLiteral("CC_CHANGEBIND")));
    change->passwdNewTextField()->setText(QStringLiteral("secret1"));
    change->passwdNewCheckTextField()->setText(QStringLiteral("secret1"));
    shot("first_login_password");

    QTest::mouseClick(change->commitButton(), Qt::LeftButton);
    auto *profile = waitForShown<PerfectInformationViewController>();
    ASSERT_TRUE(profile && waitForToast(QStringLiteral("绑定成功"))) << unreachable("first login profile");
    QWidget *window = delegate->window()->widget();
    // Any visible ProgressHUD in the window counts as the toast still up; the picture waits until
    // none is visible.
    const auto toastShown = [window] {
        const auto huds = window->findChildren<ProgressHUD *>();
        return std::any_of(huds.begin(), huds.end(), [](ProgressHUD *hud) { return hud->isVisible(); });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toastShown(); }, kWaitMs))
        << unreachable("first login profile without its toast");
    shot("first_login_profile");

    // The birthday button opens the profile's date picker; the picture waits until it is visible.
    QTest::mouseClick(profile->birthdayButton(), Qt::LeftButton);
    TTDatepickerView *birthday = profile->datepickerView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return birthday->isVisible(); }, kWaitMs))
        << unreachable("first login birthday picker");
    shot("first_login_birthday_picker");
}

TEST_F(ScreenTour, CarpoolsTheirRouteAndANewOne)
{
    CarpoolListViewController *list = openCarpoolList();
    ASSERT_TRUE(list) << unreachable("carpool list with the drawer shut");
    shot("carpool_list");

    // The filter with a range of days chosen; the fields show the days the list is asked for.
    list->filterDidPress();
    // The range runs from tomorrow to six days after it: the first pass sets the start on
    // firstDay, the second the end on firstDay plus 6, both at 14:14.
    const QDate firstDay = QDate::currentDate().addDays(1);
    for (const bool start : {true, false}) {
        const QDateTime day(firstDay.addDays(start ? 0 : 6), QTime(14, 14));
        // Each pass presses its field's button and then delivers the time as the date picker
        // would.
        start ? list->startTimeButtonPressed() : list->endTimeButtonPressed();
        list->didSelectTime_formatDate(day, day.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    shot("carpool_filter");
    // Both days are cleared and the filter pressed again before the wait, so the rows found next
    // are those of the list without the range.
    list->clearButtonPressed(list->clearStartTimeButton());
    list->clearButtonPressed(list->clearEndTimeButton());
    list->filterDidPress();
    list = waitForCarpoolRows();
    ASSERT_TRUE(list) << unreachable("carpool list after the filter");

    // The user's own carpool, with a member and a car called for it.
    const QList<CarpoolModel> rows = list->carpoolListArrary();
    // Found by carpoolId and then selected at its index in the same array, so the order the rows
    // come in does not matter.
    const auto own = std::find_if(rows.begin(), rows.end(),
                                  [](const CarpoolModel &c) { return c.carpoolId == CarpoolTest::stationCarpool; });
    ASSERT_TRUE(own != rows.end()) << unreachable("carpool list with the user's own carpool");
    // The selection is called on the list directly rather than tapped, so the row need not be on
    // screen.
    list->tableView_didSelectRowAtIndexPath(list->refreshTableView(), IndexPath{0, int(own - rows.begin())});
    auto *detail = waitForTop<CarpoolDetailViewController>();
    ASSERT_TRUE(detail
                && QTest::qWaitFor([&] { return CarpoolTest::detailLoaded(detail) && settled(detail); }, kWaitMs))
        << unreachable("carpool detail");
    shot("carpool_detail");
    CommonSelectMapView *map = detail->bmkMapView();
    // The route counts as planned once the map reports a distance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !map->distance().isEmpty(); }, kWaitMs))
        << unreachable("carpool detail with its route");
    // Scrolled to the bottom of the detail's scroll area so the route below the lines is in the
    // picture.
    QScrollBar *scroll = detail->view()->findChild<QScrollArea *>()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    shot("carpool_detail_route");
    // Popping to the root leaves the list in place, so the list and rows from before are used
    // again for the next carpool.
    centre()->popToRootViewController(false);

    // A colleague's carpool with free seats: a few lines, the route filling the rest.
    const auto other = std::find_if(rows.begin(), rows.end(),
                                    [](const CarpoolModel &c) { return c.carpoolId == CarpoolTest::jinganCarpool; });
    ASSERT_TRUE(other != rows.end()) << unreachable("carpool list with a colleague's carpool");
    list->tableView_didSelectRowAtIndexPath(list->refreshTableView(), IndexPath{0, int(other - rows.begin())});
    auto *otherDetail = waitForTop<CarpoolDetailViewController>();
    ASSERT_TRUE(otherDetail
                && QTest::qWaitFor(
                    [&] {
                        return CarpoolTest::detailLoaded(otherDetail) && settled(otherDetail)
                               && !otherDetail->bmkMapView()->distance().isEmpty();
                    },
                    kWaitMs))
        << unreachable("a colleague's carpool detail with its route");
    shot("carpool_detail_other");
    centre()->popToRootViewController(false);

    list->CarpoolCreateButtonPress();
    auto *form = waitForTop<CarpoolCreateViewController>();
    ASSERT_TRUE(form) << unreachable("carpool creation");
    form->selectPlaceButtonPress();
    auto *select = waitForTop<CarpoolSelectPlaceViewController>();
    ASSERT_TRUE(select) << unreachable("carpool places");
    // Chosen by taps on the map, as a user would, so the route between them is planned and drawn.
    CommonSelectMapView *places = select->selectMapView();
    // Both the taps that choose the places and the route planned between them must succeed before
    // the picture.
    ASSERT_TRUE(choosePlaces(places) && QTest::qWaitFor([&] { return !places->distance().isEmpty(); }, kWaitMs))
        << unreachable("carpool places with their route");
    shot("carpool_places");
    select->selectFinishButtonPressed();
    // Finishing the choice must return to the same form object, checked by pointer.
    ASSERT_TRUE(waitForTop<CarpoolCreateViewController>() == form) << unreachable("carpool creation with its places");
    // The form is filled field by field: the text field, the first phrase button, and a departure
    // tomorrow at 8:30 delivered as the picker would.
    form->placeTextfield()->setText(QStringLiteral("3"));
    QTest::mouseClick(form->phraseButtons().first(), Qt::LeftButton);
    const QDateTime depart(QDate::currentDate().addDays(1), QTime(8, 30));
    form->didSelectTime_formatDate(depart, depart.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    shot("carpool_create_filled");
}

TEST_F(ScreenTour, TheDatePickerOnTheFilterAndTheBooking)
{
    CarpoolListViewController *list = openCarpoolList();
    ASSERT_TRUE(list) << unreachable("carpool list with the drawer shut");
    list->filterDidPress();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->filterView()->isVisible(); }, kWaitMs))
        << unreachable("carpool filter");
    QTest::mouseClick(list->startTimeButton(), Qt::LeftButton);
    TTDatepickerView *dates = list->datepickerView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dates->isVisible(); }, kWaitMs))
        << unreachable("carpool filter date picker");
    shot("carpool_filter_date_picker");
    // Cancelled so the picker is gone before the drawer opens.
    dates->cancelButtonPress();

    home()->openLeftDrawer(false);
    // Drawer row 1 leads to calling a car, as the wait for CallCarViewController shows.
    chooseRow(1);
    auto *callHome = waitForTop<CallCarViewController>();
    ASSERT_TRUE(callHome) << unreachable("call a car");
    QTest::mouseClick(callHome->appointButton(), Qt::LeftButton);
    auto *booking = waitForTop<CallCarAppointViewController>();
    ASSERT_TRUE(booking) << unreachable("book a car");
    CommonSelectMapView *places = booking->selectMapView();
    QWidget *window = delegate->window()->widget();
    // The booking's time picker opens from a tap on the appointment cell inside the map view,
    // mapped into window coordinates.
    UiTest::tap(window, places->appointCellView()->mapTo(window, places->appointCellView()->rect().center()));
    TTDatepickerView *times = places->datepickerView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return times->isVisible(); }, kWaitMs)) << unreachable("booking time picker");
    shot("callcar_booking_time_picker");
}

TEST_F(ScreenTour, DrawerEventsAndCallingACar)
{
    signInToHome(kStaff);
    // The carpool list behind the drawer shows its rows, not its loading spinner.
    ASSERT_TRUE(waitForCarpoolRows()) << unreachable("carpool list behind the drawer");
    home()->openLeftDrawer(false);
    ASSERT_TRUE(home()->isLeftDrawerOpen()) << unreachable("drawer");
    shot("drawer_open");

    chooseRow(3);
    auto *events = waitForTop<EventListViewController>();
    ASSERT_TRUE(events) << unreachable("events");
    // A picture still at the placeholder's size counts as a banner not yet loaded.
    const QSize placeholder = Images::named(QStringLiteral("img_placeholder")).size();
    auto bannersLoaded = [&] {
        TTRefreshTableView *table = events->mTableView();
        // Rows are checked only once pull-to-refresh is idle and there is at least one row; then
        // the first three rows, or all rows if fewer, must each show a loaded picture.
        if (table->pullToRefreshControl()->state() != RefreshControl::State::Idle
            || table->numberOfRowsInSection(0) == 0)
            return false;
        for (int row = 0; row < std::min(3, table->numberOfRowsInSection(0)); ++row) {
            TableViewCell *cell = table->cellForRowAtIndexPath({0, row});
            // The picture is found by EventListViewController::kPictureTag; a cell not yet made or
            // without that label counts as not loaded.
            auto *picture =
                cell ? qobject_cast<QLabel *>(View::viewWithTag(cell, EventListViewController::kPictureTag)) : nullptr;
            if (!picture || picture->pixmap().isNull() || picture->pixmap().size() == placeholder)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(bannersLoaded, kWaitMs)) << unreachable("events with their banners");
    shot("events");

    chooseRow(1);
    auto *callHome = waitForTop<CallCarViewController>();
    ASSERT_TRUE(callHome) << unreachable("call a car");
    shot("callcar_home");

    QTest::mouseClick(callHome->callNowButton(), Qt::LeftButton);
    auto *now = waitForTop<CallCarNowViewController>();
    ASSERT_TRUE(now) << unreachable("call a car now");
    ASSERT_TRUE(choosePlaces(now->selectMapView())) << unreachable("call a car now with its places");
    shot("callcar_now_places");

    // Opens the driver choice, which counts as up only once both the served and the recommended
    // drivers have arrived.
    now->sitHisCar();
    auto *chooser = waitForTop<SelectDriverViewController>();
    ASSERT_TRUE(
        chooser
        && QTest::qWaitFor(
            [&] { return !chooser->serveredDrivers().isEmpty() && !chooser->recommendDrivers().isEmpty(); }, kWaitMs))
        << unreachable("driver choice");
    shot("select_driver");
    // Popped back to the call-now screen, checked by pointer so the same screen goes on to the
    // order.
    centre()->popViewController(false);
    ASSERT_TRUE(waitForTop<CallCarNowViewController>() == now) << unreachable("call a car now after the driver choice");

    QTest::mouseClick(now->callCarButton(), Qt::LeftButton);
    CallCarOrderCreator *creator = now->creator();
    // The countdown stands still for the picture, then runs out at once.
    Animation::setTimeScale(1000);
    now->startTimerWithSecDefalut(CallCarOrderCreator::kCountdownSeconds);
    ASSERT_TRUE(creator->isBusy() && creator->confirmPopView()->isVisible()) << unreachable("call a car countdown");
    now->onTimer();
    shot("callcar_countdown");
    Animation::setTimeScale(0.0);
    // At most kCountdownSeconds plus one ticks by hand, stopping as soon as the creator has no
    // timer left.
    for (int tick = 0; tick <= CallCarOrderCreator::kCountdownSeconds && creator->timer(); ++tick)
        now->onTimer();

    // The countdown ending creates the order, whose detail must then load.
    OrderDetailViewController *detail = waitForLoadedDetail();
    ASSERT_TRUE(detail) << unreachable("the new order's detail");
    shot("order_detail_waiting");
}

TEST_F(ScreenTour, OrdersWithADriverAndTheAppraisal)
{
    // Order "8" is moved through take, start and finish on the server before sign-in, so the list
    // and detail show it with its driver and ready to appraise.
    for (const char *step : {"take", "start", "finish"})
        ASSERT_TRUE(server.orderAction(QStringLiteral("8"), QString::fromLatin1(step)));
    signInToHome(kStaff);
    chooseRow(2);
    auto *list = waitForTop<OrderListViewController>();
    ASSERT_TRUE(list && QTest::qWaitFor([&] { return rowsIn(list->refreshTableView()) && settled(list); }, kWaitMs))
        << unreachable("order list");
    shot("order_list");

    OrderDetailViewController *detail = openOrder(QStringLiteral("8"));
    ASSERT_TRUE(detail && detail->detailSecondView()) << unreachable("order detail with its driver");
    shot("order_detail_driver");

    TTRatingbar *stars = detail->myScoreRatingBar();
    // Clicked two pixels in from the bar's right end at mid height, the last star.
    QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(stars->width() - 2, stars->height() / 2));
    QTest::mouseClick(detail->evaluateButton(), Qt::LeftButton);
    // The appraise button turning disabled is taken as the appraisal sent, and the HUD must be
    // gone too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->evaluateButton()->isEnabled() && settled(detail); }, kWaitMs))
        << unreachable("order detail appraised");
    shot("order_detail_appraised");
}

TEST_F(ScreenTour, PersonalCentreAndASalaryStatement)
{
    UserInfoViewController *centre = openPersonalCentre(kSalaryStaff);
    ASSERT_TRUE(centre) << unreachable("personal centre");
    shot("personal_centre");

    // Rows of the function list by index: 0 the profile form here, then 2 the password check, as
    // the waits below show.
    tapRow(centre->functionList(), 0);
    ASSERT_TRUE(waitForShown<PerfectInformationViewController>()) << unreachable("profile form");
    shot("profile_form");
    centre->navigationController()->popToRootViewController(false);
    ASSERT_TRUE(waitForShown<UserInfoViewController>() == centre)
        << unreachable("personal centre after the profile form");

    tapRow(centre->functionList(), 2);
    // The pop-up view becoming visible is the password check showing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return centre->popView()->isVisible(); }, kWaitMs))
        << unreachable("personal centre password check");
    centre->passwordTextField()->setText(QStringLiteral("123456"));
    shot("personal_centre_password");
    QTest::mouseClick(centre->confirmButton(), Qt::LeftButton);

    auto *salary = waitForShown<SalaryViewController>();
    ASSERT_TRUE(salary && QTest::qWaitFor([&] { return !salary->salaryArr().isEmpty() && settled(salary); }, kWaitMs))
        << unreachable("salary list");
    shot("salary_list");

    // The first statement asks for the second password, which comes through an SMS check.
    tapRow(salary->tableView(), 0);
    const QString question = QStringLiteral("您需要验证身份才能查询工资");
    ASSERT_TRUE(alertWithMessage(question)) << unreachable("salary identity question");
    // Button 1 of the identity question leads on to the SMS check, as the next wait shows.
    pressAlertButton(question, 1);
    auto *check = waitForShown<SafeConfirmViewController>();
    ASSERT_TRUE(check) << unreachable("salary SMS check");
    QTest::mouseClick(check->getVerifyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForToast(QStringLiteral("验证码已经发送"))) << unreachable("salary SMS check with a code sent");
    check->verifyCodeTextField()->setText(server.smsCode(kSalaryStaff, QStringLiteral("CC_GETLV2KEY")));
    shot("salary_sms_check");
    QTest::mouseClick(check->commitButton(), Qt::LeftButton);
    // Both the toast and a return to the same salary list object are required.
    ASSERT_TRUE(waitForToast(QStringLiteral("二级密码获取成功")) && waitForShown<SalaryViewController>() == salary)
        << unreachable("salary list after the SMS check");

    tapRow(salary->tableView(), 0);
    auto *statement = waitForShown<CommonWebviewController>();
    ASSERT_TRUE(statement) << unreachable("salary statement");
    QSignalSpy loaded(statement->webView(), &WebView::loadFinished);
    // count above zero covers a page that finished before the spy was made; only a page not yet
    // done is waited for.
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(kWaitMs)) << unreachable("salary statement loaded");
    // loadFinished can come before the page is painted, so the picture also waits for non-white
    // pixels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted(statement->webView()); }, kWaitMs))
        << unreachable("salary statement painted");
    shot("salary_statement");
}

TEST_F(ScreenTour, MessagesAboutAndTheQrCode)
{
    UserInfoViewController *centre = openPersonalCentre(kStaff);
    ASSERT_TRUE(centre) << unreachable("personal centre");
    // Stored before the list opens, so the list reads both; its size must be exactly 2, so no
    // other stored message for this member may be present.
    storeMessage(QStringLiteral("团建通知"), QStringLiteral("周五下午三点在一楼大厅集合，参加团建活动。"),
                 QStringLiteral("2026-12-10 09:30:00"));
    storeMessage(QStringLiteral("班车调整"),
                 QStringLiteral("下周一起，晚班车发车时间改为18:30，早班车不变。请各位同事相互转告，"
                                "如有疑问请联系人事部。"),
                 QStringLiteral("2026-12-12 17:05:00"));
    NavigationController *stack = centre->navigationController();

    QTest::mouseClick(centre->messageButton(), Qt::LeftButton);
    auto *messages = waitForShown<MessageListViewController>();
    ASSERT_TRUE(messages && messages->messageArray().size() == 2) << unreachable("messages");
    shot("messages");
    // Row 0 opens the detail of whichever message the list puts first.
    tapRow(messages->messageTableView(), 0);
    ASSERT_TRUE(waitForShown<MessageDetailViewController>()) << unreachable("message detail");
    shot("message_detail");
    stack->popToRootViewController(false);

    // Rows 4 and 5 of the function list lead to the about screen and the QR code, as their waits
    // show.
    tapRow(centre->functionList(), 4);
    ASSERT_TRUE(waitForShown<AboutViewController>()) << unreachable("about");
    shot("about");
    stack->popToRootViewController(false);

    tapRow(centre->functionList(), 5);
    auto *qr = waitForShown<QRcodeViewController>();
    // The picture waits until the QR screen reports its image settled.
    ASSERT_TRUE(qr && QTest::qWaitFor([&] { return qr->isImageSettled(); }, kWaitMs)) << unreachable("QR code");
    shot("qrcode");
}

} // namespace
