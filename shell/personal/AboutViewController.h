#pragma once

#include "core/ui/AppUpdateUtilDelegate.h"
#include "core/ui/CommonViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class AppUpdateUtil;
class LoadingDto;
class QLabel;
class QPushButton;
class TableView;

// "关于": the function introduction (the server's version list), feedback and the update check
// in three rows, the application's version, and the user agreement.
class AboutViewController : public CommonViewController,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public AppUpdateUtilDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    // The version label inside each cell, shown on the update row only.
    static constexpr int kVersionLabelTag = 1000;
    enum Row { IntroductionRow = 0, FeedbackRow = 1, UpdateRow = 2, RowCount = 3 };

    explicit AboutViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void initView() override;
    void viewWillAppear(bool animated) override;

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int tableView_heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void protocolBtnPressed();
    // Asks the server for the version record; the reply decides the prompt.
    void checkUpdate();

    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;
    // Declining the optional update leaves the user here.
    void didTapCancel() override {}

    TableView *itemTableView() const { return m_itemTableView; }
    QPushButton *protocolButton() const { return m_protocolButton; }

private:
    void pushWebPage(const QString &title, const QUrl &url);

    LoadingDto *m_loadingDto;
    AppUpdateUtil *m_updateUtil;
    TableView *m_itemTableView = nullptr;
    QPushButton *m_protocolButton = nullptr;
    QLabel *m_companyLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
};
