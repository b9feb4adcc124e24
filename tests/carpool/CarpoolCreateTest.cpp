// Carpool creation against the devserver: the route screen, the form's checks in their order,
// creation, and the car called for the new carpool.

#include "CarpoolScreens.h"

#include "support/KeyWalk.h"

#include "mobility/carpool/CarpoolCreateViewController.h"
#include "mobility/carpool/CarpoolSelectPlaceViewController.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "mobility/orders/OrderListViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace CarpoolTest;

namespace {

class CarpoolCreateScreen : public CarpoolScreens
{
protected:
    // Opens the form from the list's create button and waits for it to be on top. The result is
    // null-checked by each test.
    CarpoolCreateViewController *openForm()
    {
        list()->CarpoolCreateButtonPress();
        return waitForTop<CarpoolCreateViewController>();
    }
    // The last toast after pressing the create button.
    QString press(CarpoolCreateViewController *form)
    {
        // Toasts are cleared first, so only toasts raised by this press are seen. value(0) gives
        // an empty string when the press raised none.
        toasts.texts.clear();
        QTest::mouseClick(form->createCarppoolButton(), Qt::LeftButton);
        return toasts.texts.value(0);
    }
    static CarpoolAddRequestModel route()
    {
        // A route with both ends and the distance set, the minimum that passes the form's route
        // check. Each shown name doubles as the place's edited name.
        CarpoolAddRequestModel r;
        r.from = r.fromEdit = QStringLiteral("人民广场");
        r.to = r.toEdit = QStringLiteral("东方明珠");
        r.fromLongitude = QStringLiteral("121.475164");
        r.fromLatitude = QStringLiteral("31.232254");
        r.toLongitude = QStringLiteral("121.499718");
        r.toLatitude = QStringLiteral("31.239703");
        r.distance = QStringLiteral("5300");
        return r;
    }
    // Fills every field the form checks, leaving the form ready to create. "later" is only the
    // displayed text passed with the time.
    static void fill(CarpoolCreateViewController *form)
    {
        form->setRequest(route());
        form->placeTextfield()->setText(QStringLiteral("3"));
        form->explainTextView()->setPlainText(QStringLiteral("顺路带人"));
        form->didSelectTime_formatDate(QDateTime(QDate::currentDate().addDays(2), QTime(8, 30)),
                                       QStringLiteral("later"));
    }
    // The wait's result is ignored. The sheet is returned even if it is null or hidden, and each
    // caller asserts on it.
    ActionSheet *waitForSheet(CarpoolCreateViewController *form)
    {
        (void)QTest::qWaitFor([&] { return form->actionSheet() && form->actionSheet()->isVisible(); }, kWaitMs);
        return form->actionSheet();
    }
    static void choose(ActionSheet *sheet, const QString &title)
    {
        // Only the first three buttons are searched. A missing title records a non-fatal failure
        // and the test goes on.
        for (int i = 0; i < 3; ++i)
            if (sheet->buttonTitleAtIndex(i) == title)
                return sheet->dismissWithClickedButtonIndex(i, false);
        ADD_FAILURE() << "no button " << title.toStdString();
    }
};

TEST_F(CarpoolCreateScreen, TheFormRefusesEachGapInOrderThenCreates)
{
    openHome(zhangWei);
    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), QStringLiteral("创建拼车"));
    grab(QStringLiteral("create"));
    // With nothing filled, the first check to refuse is the route.
    EXPECT_EQ(press(form), QStringLiteral("请选择路线"));

    // The route, chosen on the map screen.
    form->selectPlaceButtonPress();
    auto *select = waitForTop<CarpoolSelectPlaceViewController>();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->title(), QStringLiteral("选择起始点"));
    toasts.texts.clear();
    // Finishing without chosen points raises its own toast and stays on the map screen.
    select->selectFinishButtonPressed();
    EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("请选择起始点")});
    chooseRoute(select);
    grab(QStringLiteral("select_place"));
    select->selectFinishButtonPressed();
    // Finishing returns to the same form instance, not a new one.
    ASSERT_EQ(waitForTop<CarpoolCreateViewController>(), form);
    EXPECT_EQ(form->fromLabel()->text(), QStringLiteral("出发地：人民广场"));
    EXPECT_EQ(form->toLabel()->text(), QStringLiteral("目的地：东方明珠"));
    // The chosen coordinates reach the request as well as the labels.
    EXPECT_EQ(form->request().fromLatitude, QStringLiteral("31.232254"));
    EXPECT_EQ(form->request().toLongitude, QStringLiteral("121.499718"));

    // The checks run in order: seats empty, then seats over 999, then remark, then time. Each gap
    // is filled just enough to reach the next check.
    EXPECT_EQ(press(form), QStringLiteral("请输入空位数量"));
    form->placeTextfield()->setText(QStringLiteral("1000"));
    // 999 is the largest seat count the form accepts.
    EXPECT_EQ(press(form), QStringLiteral("座位数不能大于999"));
    form->placeTextfield()->setText(QStringLiteral("3"));
    EXPECT_EQ(press(form), QStringLiteral("请输入说明信息"));
    // A phrase button fills the remark with its own text.
    QTest::mouseClick(form->phraseButtons().first(), Qt::LeftButton);
    EXPECT_EQ(form->explainTextView()->toPlainText(), form->phraseButtons().first()->text());
    EXPECT_EQ(press(form), QStringLiteral("请输入出发时间"));
    const QDateTime depart(QDate::currentDate().addDays(2), QTime(8, 30));
    form->selectTimeButtonPress();
    form->didSelectTime_formatDate(depart, depart.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    EXPECT_EQ(form->departTimeLabel()->text(), depart.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    grab(QStringLiteral("create_filled"));

    // A fully filled form raises no toast and sends the carpool to the server.
    EXPECT_TRUE(press(form).isEmpty());
    ActionSheet *sheet = waitForSheet(form);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("创建成功"));
    grab(QStringLiteral("create_sheet"));
    // Exactly one add request, with the departure in the server's yyyyMMddHHmmss form and
    // spendTime sent empty.
    const auto adds = ShellTest::callsTo(server, QStringLiteral("mc.carpool.add"));
    ASSERT_EQ(adds.size(), 1);
    EXPECT_EQ(adds[0].value(QStringLiteral("departTime")), depart.toString(QStringLiteral("yyyyMMddHHmmss")));
    EXPECT_EQ(adds[0].value(QStringLiteral("userMax")), QStringLiteral("3"));
    EXPECT_EQ(adds[0].value(QStringLiteral("spendTime")), QString());
    EXPECT_EQ(adds[0].value(QStringLiteral("fromEdit")), QStringLiteral("人民广场"));

    // "我已有车": back to the list, which shows the new carpool first.
    const QString created = form->carpool().carpoolId;
    choose(sheet, QStringLiteral("我已有车"));
    // "我已有车" pops back to the same list instance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<CarpoolListViewController>() == list(); }, kWaitMs));
    // Waits for the refreshed first page to show the new carpool at index 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedIds().value(0) == created; }, kWaitMs));
}

// A refusal toast on the form looks as on any screen: the form's grey behind its rows stays
// the form's and does not turn the toast's box pale under its white text.
TEST_F(CarpoolCreateScreen, ARefusalToastLooksAsOnAPlainScreen)
{
    openHome(zhangWei);
    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(press(form), QStringLiteral("请选择路线"));
    // The HUD is found on the form's view, where the refusal toast was raised.
    ProgressHUD *onForm = ProgressHUD::HUDForView(form->view());
    ASSERT_TRUE(onForm);

    CommonViewController plain;
    // Same size as the form, so the two HUD images can be compared pixel for pixel.
    plain.view()->resize(form->view()->size());
    // Same text and icon as the form's refusal.
    plain.show_icon_view(QStringLiteral("请选择路线"), QStringLiteral("ic_error"), plain.view());
    ProgressHUD *onPlain = ProgressHUD::HUDForView(plain.view());
    ASSERT_TRUE(onPlain);
    EXPECT_EQ(onForm->grab().toImage(), onPlain->grab().toImage());
}

// Back from a new carpool the list starts again from its first page: scrolled to the end of a
// longer list before, it now ends with its last row at the foot of the view, no empty band below.
TEST_F(CarpoolCreateScreen, BackFromANewCarpoolTheShorterListEndsAtItsLastRow)
{
    // Adds eight carpools to the server's five, giving 13: a full first page of ten and a second
    // page of three.
    ASSERT_NO_FATAL_FAILURE(addEight());
    openHome(zhangWei);
    TTRefreshTableView *table = list()->refreshTableView();
    list()->didInfiniteScrolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->carpoolListArrary().size() == 13; }, kWaitMs));
    // Scrolled to the foot of the 13-row list before leaving it.
    table->setContentOffset(table->maximumContentOffset());

    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    fill(form);
    press(form);
    ActionSheet *sheet = waitForSheet(form);
    ASSERT_TRUE(sheet);
    const QString created = form->carpool().carpoolId;
    choose(sheet, QStringLiteral("我已有车"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<CarpoolListViewController>() == list(); }, kWaitMs));
    // Waits for the list to be idle as well, so the layout has settled before measuring.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedIds().value(0) == created && listIdle(list()); }, kWaitMs));

    // Only the first page is loaded again after coming back.
    ASSERT_EQ(list()->carpoolListArrary().size(), 10);
    TableViewCell *last = table->cellForRowAtIndexPath({0, 9});
    ASSERT_TRUE(last);
    // QRect::bottom() is top + height - 1, so bottom + 1 equal to the viewport height means the
    // last row ends exactly at the foot.
    EXPECT_EQ(last->geometry().bottom() + 1, table->viewport()->height());
}

TEST_F(CarpoolCreateScreen, TheRemarkStaysWithinTwentyCharacters)
{
    openHome(zhangWei);
    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    // 18 characters plus 3 more makes 21, one over the limit of 20.
    const QString eighteen(18, QChar(u'拼'));
    form->explainTextView()->setPlainText(eighteen + QStringLiteral("车车车"));
    // The excess is cut, leaving 20 characters.
    EXPECT_EQ(form->explainTextView()->toPlainText(), eighteen + QStringLiteral("车车"));
    // A phrase that would pass 20 is refused and the remark stays.
    toasts.texts.clear();
    // Any phrase added to 20 characters passes the limit. It is refused with a toast and the text
    // is left as it was.
    QTest::mouseClick(form->phraseButtons().first(), Qt::LeftButton);
    EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("说明信息做多20个字哦~")});
    EXPECT_EQ(form->explainTextView()->toPlainText(), eighteen + QStringLiteral("车车"));
}

TEST_F(CarpoolCreateScreen, TabWalksTheFormAsItReadsAndReturnMovesOnToTheRemark)
{
    openHome(zhangWei);
    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    // Tab must visit the form's controls in the order they appear on screen.
    ASSERT_TRUE(KeyWalk::activate(window->widget()));
    KeyWalk::expectTabWalksInVisualOrder(window->widget());

    form->placeTextfield()->setFocus();
    // Return in the seat field moves focus to the remark instead of submitting.
    QTest::keyClick(form->placeTextfield(), Qt::Key_Return);
    EXPECT_TRUE(form->explainTextView()->hasFocus());
    // Ctrl+Return in the remark runs the create button's checks. With no route chosen, the first
    // check refuses.
    QTest::keyClick(form->explainTextView(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(toasts.texts.value(0), QStringLiteral("请选择路线")) << "the button's own check";
}

TEST_F(CarpoolCreateScreen, ARefusedCarpoolShowsCodeAndTextAndKeepsTheForm)
{
    openHome(zhangWei);
    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    fill(form);
    // "0" is not empty and not over 999, so it passes the form's checks and is sent to the server.
    form->placeTextfield()->setText(QStringLiteral("0")); // passes the form, not the server
    toasts.texts.clear();
    QTest::mouseClick(form->createCarppoolButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.size() == 1; }, kWaitMs));
    // Only the end is fixed, " : " then the server's text; the code shown before it can vary.
    EXPECT_TRUE(toasts.texts[0].endsWith(QStringLiteral(" : 空位数不正确"))) << toasts.texts[0].toStdString();
    // A refused carpool leaves the form without one, and the typed seats stay for correction.
    EXPECT_FALSE(form->hasCarpool());
    EXPECT_EQ(form->placeTextfield()->text(), QStringLiteral("0"));
}

TEST_F(CarpoolCreateScreen, AFailedCarCallOffersTheSheetAgainWithoutASecondCarpool)
{
    openHome(zhangWei);
    CarpoolCreateViewController *form = openForm();
    ASSERT_TRUE(form);
    fill(form);
    press(form);
    ActionSheet *sheet = waitForSheet(form);
    ASSERT_TRUE(sheet);

    // Only the next call-car request fails; the carpool itself was already created.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.callcar.create"), QStringLiteral("http500")));
    toasts.texts.clear();
    choose(sheet, QStringLiteral("叫车"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts[0], QStringLiteral("请求失败联系管理员服务器连接失败"));
    // After the failure the form stays on top.
    EXPECT_EQ(top<CarpoolCreateViewController>(), form);

    // The create button now only asks about the car again.
    press(form);
    sheet = waitForSheet(form);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(ShellTest::callsTo(server, QStringLiteral("mc.carpool.add")).size(), 1);
    choose(sheet, QStringLiteral("叫车"));
    // The second call succeeds and opens the order's detail. The toast confirms it, and the order
    // list becomes the first controller in the centre.
    ASSERT_TRUE(waitForTop<OrderDetailViewController>());
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("预约叫车订单创建成功")));
    EXPECT_TRUE(qobject_cast<OrderListViewController *>(centre()->viewControllers().first()));
    const auto creates = ShellTest::callsTo(server, QStringLiteral("mc.callcar.create"));
    ASSERT_EQ(creates.size(), 2);
    EXPECT_EQ(creates[1].value(QStringLiteral("orderType")), QStringLiteral("2"));
    EXPECT_FALSE(creates[1].value(QStringLiteral("carpoolId")).isEmpty());
    // QMap::value gives an empty string for an absent key too, so these two checks accept either
    // an empty or a missing field.
    EXPECT_EQ(creates[1].value(QStringLiteral("driverId")), QString());
    EXPECT_EQ(creates[1].value(QStringLiteral("prices")), QString());
}

} // namespace
