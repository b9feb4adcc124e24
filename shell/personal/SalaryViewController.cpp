/*
 * Lists the signed-in staff member's salary statements. viewDidLoad reads the cached entries,
 * builds the table, and asks the server for a salary through UserInfoDto with this as its
 * delegate. A successful reply becomes a new entry at the top of both the cache and the list,
 * marked new. Deletions and read marks write the member's whole list back with
 * SalaryCache::replaceEntriesOf. Opening a statement needs the level-two password: without it an
 * alert offers the identity check page, and with it the content is deciphered with that password
 * into a web page.
 */
#include "shell/personal/SalaryViewController.h"

#include "core/api/UserInfoDto.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/StyleRole.h"
#include "core/util/JoDes.h"
#include "core/util/NumericText.h"
#include "core/wire/Refusal.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "shell/account/SafeConfirmViewController.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>

namespace {

const QString kCellIdentifier = QStringLiteral("salaryCell");
const QString kIsNew = QStringLiteral("isNew");
const QString kContent = QStringLiteral("content");
const QString kPushTime = QStringLiteral("pushTime");

} // namespace

SalaryViewController::SalaryViewController(QObject *parent) : CommonViewController(parent) {}

void SalaryViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("工资查询"));
    m_userInfoDto = new UserInfoDto(this);
    m_userInfoDto->addDelegate(this);
    const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
    // With nobody signed in, the staff number is empty, and the cache read and the request use the
    // empty string.
    m_staffNo = user ? user->staffNo : QString();
    // The entries are read before initView, so the table has its rows at the first load.
    m_salaryArr = SalaryCache::entriesOf(m_staffNo);
    initView();
    m_userInfoDto->salaryGetWithKey(m_staffNo);
}

void SalaryViewController::initView()
{
    m_tableView = new TableView(view());
    m_tableView->setRowHeight(AppStyle::kRowHeight);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setGeometry(view()->rect());
    // The table follows its screen's size.
    view()->installEventFilter(this);
}

bool SalaryViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        m_tableView->setGeometry(view()->rect());
    // The event always goes on to the base class, even after a resize.
    return CommonViewController::eventFilter(watched, event);
}

void SalaryViewController::modelDidStartLoad(TTModel *)
{
    showLoading();
}

void SalaryViewController::modelDidFinishLoad(TTModel *)
{
    hideLoading();
    // Replies for other requests only hide the loading indicator.
    if (m_userInfoDto->TAG() != UserInfoDto::Tag::salaryGet)
        return;
    const SalaryUserInfoResponseModel &reply = m_userInfoDto->salaryUserInfoResponseModel;
    if (!isSuccessCode(reply.code)) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    showSuccessWithMessage(QStringLiteral("获取薪资成功"));
    SalaryCache::Entry entry;
    // A null field leaves no key at all, while an empty but non-null string is kept.
    const auto keep = [&entry](const QString &key, const QString &value) {
        if (!value.isNull())
            entry.insert(key, value);
    };
    keep(QStringLiteral("salaryId"), reply.retData.salaryId);
    keep(QStringLiteral("staffNo"), reply.retData.staffNo);
    keep(kPushTime, reply.retData.pushTime);
    keep(kContent, reply.retData.content);
    // The new entry's dot shows until the statement is opened.
    entry.insert(kIsNew, QStringLiteral("1"));
    // The cache and the list both gain the entry at the top, so the first row matches the first
    // cached entry of this member.
    SalaryCache::prepend(entry);
    m_salaryArr.prepend(entry);
    m_tableView->reloadData();
}

void SalaryViewController::model_didFailLoadWithError(TTModel *, const TTError &error)
{
    hideLoading();
    // With no error text, the numeric code is shown instead.
    showErrorWithMessage(QStringLiteral("请求失败联系管理员%1")
                             .arg(error.message.isEmpty() ? QString::number(error.code) : error.message));
}

int SalaryViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return int(m_salaryArr.size());
}

QString SalaryViewController::displayTime(const QString &pushTime)
{
    // Fourteen digits in year, month, day, hour, minute, second order come out as date and
    // hour:minute without seconds. Anything else gives an empty string.
    const QDateTime time = QDateTime::fromString(pushTime, QStringLiteral("yyyyMMddHHmmss"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

TableViewCell *SalaryViewController::tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Subviews are built only for a new cell. A reused cell already has them and is found again by
    // tag below.
    if (!cell) {
        cell = new TableViewCell(kCellIdentifier);
        auto *dot = new QLabel(cell);
        dot->setGeometry(12, 21, 8, 8);
        dot->setScaledContents(true);
        dot->setPixmap(Images::named(QStringLiteral("number_warning")));
        View::setTag(dot, kDotTag);
        auto *time = new QLabel(cell);
        time->setGeometry(32, 0, 200, AppStyle::kRowHeight);
        StyleRole::set(time, StyleRole::StrongText, StyleRole::Headline);
        View::setTag(time, kTimeTag);
        auto *what = new QLabel(QStringLiteral("收到的工资"), cell);
        what->setGeometry(180, 0, 200, AppStyle::kRowHeight);
        StyleRole::set(what, StyleRole::DarkText, StyleRole::Body);
    }
    const SalaryCache::Entry &entry = m_salaryArr.at(indexPath.row);
    // The dot shows only when isNew reads as the number 1.
    View::viewWithTag(cell, kDotTag)->setVisible(NumericText::intValue(entry.value(kIsNew)) == 1);
    static_cast<QLabel *>(View::viewWithTag(cell, kTimeTag))->setText(displayTime(entry.value(kPushTime).toString()));
    return cell;
}

bool SalaryViewController::tableView_canEditRowAtIndexPath(TableView *, const IndexPath &)
{
    return true;
}

void SalaryViewController::tableView_commitEditingStyle_forRowAtIndexPath(TableView *tableView,
                                                                          TableViewCellEditingStyle style,
                                                                          const IndexPath &indexPath)
{
    // The row leaves the list first, then the cache is rewritten from it, and only then is the
    // table told.
    if (style != TableViewCellEditingStyle::Delete || indexPath.row < 0 || indexPath.row >= m_salaryArr.size())
        return;
    m_salaryArr.removeAt(indexPath.row);
    reSaveSalaryArray();
    tableView->deleteRowsAtIndexPaths({indexPath});
}

void SalaryViewController::reSaveSalaryArray()
{
    SalaryCache::replaceEntriesOf(m_staffNo, m_salaryArr);
}

void SalaryViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_salaryArr.size())
        return;
    // No stored level-two password means the statement cannot be deciphered, so the user is sent
    // to verify first.
    if (UserInfoCache::shareApi()->userLv2Password().isEmpty()) {
        // The alert reports through alertView_clickedButtonAtIndex, which opens the check only for
        // index 1.
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("您需要验证身份才能查询工资"), this,
                                    QStringLiteral("取消"), {QStringLiteral("验证")});
        alert->show();
        return;
    }
    openStatement(indexPath.row);
}

void SalaryViewController::openStatement(int row)
{
    // A copy is changed and put back. The cache is rewritten only when isNew goes from "1" to "0",
    // while the reload always runs to clear the dot.
    SalaryCache::Entry entry = m_salaryArr.at(row);
    if (entry.value(kIsNew).toString() == QLatin1String("1")) {
        entry.insert(kIsNew, QStringLiteral("0"));
        m_salaryArr.replace(row, entry);
        reSaveSalaryArray();
    }
    m_tableView->reloadData();

    // The plain text lives only in the page shown; a statement without content, or one that does
    // not decipher, shows an empty page.
    const QString content = entry.value(kContent).toString();
    auto *page = new CommonWebviewController;
    page->setTitle(QStringLiteral("工资查询"));
    // Empty content skips deciphering and gives an empty page.
    page->setHtml(content.isEmpty() ? QStringLiteral("")
                                    : JoDes::decode_key(content, UserInfoCache::shareApi()->userLv2Password()));
    navigationController()->pushViewController(page, true);
}

void SalaryViewController::alertView_clickedButtonAtIndex(AlertView *, int buttonIndex)
{
    // Any other index, such as the cancel button's, does nothing.
    if (buttonIndex == 1)
        showSafeConfirmView();
}

void SalaryViewController::showSafeConfirmView()
{
    auto *check = new SafeConfirmViewController;
    check->setFromSalary(true);
    navigationController()->pushViewController(check, true);
}
