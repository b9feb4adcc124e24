#pragma once

#include "core/ui/CommonViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/personal/SalaryCache.h"

class TableView;
class UserInfoDto;

// The signed-in user's salary statements: every statement received is kept on the phone,
// unread ones carry a dot, and a statement's text is shown, deciphered with the second
// password, in the in-app browser. Without the second password the SMS check gets it first.
class SalaryViewController : public CommonViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kDotTag = 10;
    static constexpr int kTimeTag = 11;

    explicit SalaryViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void initView() override;

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool tableView_canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_commitEditingStyle_forRowAtIndexPath(TableView *tableView, TableViewCellEditingStyle style,
                                                        const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    // "yyyyMMddHHmmss" shown as "yyyy-MM-dd HH:mm"; empty when it does not read.
    static QString displayTime(const QString &pushTime);

    TableView *tableView() const { return m_tableView; }
    const QList<SalaryCache::Entry> &salaryArr() const { return m_salaryArr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reSaveSalaryArray();
    void openStatement(int row);
    void showSafeConfirmView();

    UserInfoDto *m_userInfoDto = nullptr;
    TableView *m_tableView = nullptr;
    QString m_staffNo;
    QList<SalaryCache::Entry> m_salaryArr;
};
