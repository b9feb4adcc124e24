#pragma once

#include "core/ui/AppUpdateUtilDelegate.h"
#include "core/ui/CommonViewController.h"
#include "platform/ui/AlertView.h"

class AppUpdateUtil;
class LoadingDto;

// The launch screen, the window's root for the whole run. Each time it comes into view it asks
// the server for the version record, then prompts for an update or goes on to the entry: the
// welcome pages on first use, else the login screen.
class LoadingViewController : public CommonViewController, public AppUpdateUtilDelegate, public AlertViewDelegate
{
    Q_OBJECT
public:
    explicit LoadingViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;
    // The optional update was declined.
    void didTapCancel() override;
    // The connection-failure notice's only button ends the process.
    void alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    // Welcome pages or login. Does nothing while a screen is presented over this one, so a
    // check that ends after the login came back never brings a second one.
    void chooseEntry();
    void showLoginViewContrller();
    void showWelcomeViewContrller();

    LoadingDto *loadingDto() const { return m_loadingDto; }

private:
    LoadingDto *m_loadingDto;
    AppUpdateUtil *m_updateUtil;
};
