// The salary statements kept on this machine: each staff member's own, and a bad one.

#include "AccountScreens.h"

#include "core/ui/CommonWebviewController.h"
#include "platform/ui/TableView.h"
#include "shell/personal/SalaryCache.h"
#include "shell/personal/SalaryViewController.h"

namespace {

using namespace ShellTest;

class SalaryTest : public AccountScreens
{};

TEST_F(SalaryTest, StatementsStayPerStaffMemberAndABadOneOpensAnEmptyPage)
{
    // Three statements for two staff members; only the two S0003 ones are listed later, so the
    // list keeps to one staff number.
    SalaryCache::prepend({{"staffNo", "S0001"}, {"salaryId", "9"}, {"isNew", "1"}, {"content", "x"}});
    SalaryCache::prepend({{"staffNo", "S0003"}, {"salaryId", "2"}, {"isNew", "1"}, {"pushTime", "20261110093015"}});
    SalaryCache::prepend({{"staffNo", "S0003"}, {"salaryId", "1"}, {"isNew", "1"}, {"content", "bm90IGNpcGhlcg$$@@"}});
    UserInfoCache::shareApi()->setUserLv2Password("88888888");
    auto *salary = push(new SalaryViewController);
    // One error toast starting with "0402 : " is expected from the entry whose content cannot be
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.first().startsWith("0402 : "));
    EXPECT_EQ(toasts.errors, toasts.texts.mid(0, 1));
    ASSERT_EQ(salary->salaryArr().size(), 2);
    // displayTime turns yyyyMMddHHmmss into a minute-precise text; a string too short for that
    // gives an empty one.
    EXPECT_EQ(SalaryViewController::displayTime("20261110093015"), "2026-11-10 09:30");
    EXPECT_EQ(SalaryViewController::displayTime("2026"), "");

    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // Both rows open an empty web page: the one without content and the unreadable one.
        salary->tableView_didSelectRowAtIndexPath(salary->tableView(), {0, row});
        auto *page = waitForTop<CommonWebviewController>(*delegate);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->html().isEmpty());
        // Popped without animation so the next row opens from the list again.
        login->navigationController()->popViewController(false);
    }
    // Opening row 0 cleared its isNew mark.
    EXPECT_EQ(salary->salaryArr().at(0).value("isNew").toString(), "0");

    // Row 5 is out of range and deletes nothing.
    salary->tableView_commitEditingStyle_forRowAtIndexPath(salary->tableView(), TableViewCellEditingStyle::Delete,
                                                           {0, 5});
    EXPECT_EQ(salary->salaryArr().size(), 2);
    salary->tableView_commitEditingStyle_forRowAtIndexPath(salary->tableView(), TableViewCellEditingStyle::Delete,
                                                           {0, 0});
    // Deleting row 0 removes one S0003 entry and leaves the S0001 one, still marked new.
    EXPECT_EQ(SalaryCache::entriesOf("S0003").size(), 1);
    const QList<SalaryCache::Entry> others = SalaryCache::entriesOf("S0001");
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others.first().value("isNew").toString(), "1");
}

} // namespace
