/*
 * Builds the in-app browser on its screen's view: a WebView filling the view, a toolbar of four
 * buttons driving that WebView, and a lazily made spinner that the WebView's load signals start
 * and stop. viewDidLoad wires the signals before the first load request, so the first loadStarted
 * reaches the spinner. viewWillDisappear hides the toolbar the screen showed.
 */
#include "core/ui/CommonWebviewController.h"

#include "core/ui/AppStyle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

#include <QVBoxLayout>

CommonWebviewController::CommonWebviewController(QObject *parent) : CommonViewController(parent) {}

// Does not call CommonViewController::viewDidLoad, so isFromNotification is never read here and no
// back item is added.
void CommonWebviewController::viewDidLoad()
{
    // The page lives between the title bar and the toolbar, so its first and last lines show.
    setEdgesForExtendedLayout({});
    // m_webView is a child of the view and is deleted with it.
    m_webView = new WebView(view());
    auto *fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_webView);
    connect(m_webView, &WebView::loadStarted, this, &CommonWebviewController::webViewDidStartLoad);
    connect(m_webView, &WebView::loadFinished, this, &CommonWebviewController::webViewDidFinishLoad);
    connect(m_webView, &WebView::loadFailed, this, &CommonWebviewController::webView_didFailLoadWithError);
    m_webView->show();

    // The address is parsed strictly; if both an address and HTML are set, both load calls are
    // made, address first.
    if (!m_url.isEmpty())
        m_webView->loadRequest(QUrl(m_url, QUrl::StrictMode));
    if (!m_html.isEmpty())
        m_webView->loadHTMLString(m_html);

    setToolbarItems(items(), false);
    // The toolbar belongs to the navigation controller, so it is shown here and hidden again in
    // viewWillDisappear for the screens that follow.
    if (NavigationController *navigation = navigationController())
        navigation->setToolbarHidden(false, true);
}

void CommonWebviewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    if (NavigationController *navigation = navigationController())
        navigation->setToolbarHidden(true, true);
}

QList<BarButtonItem *> CommonWebviewController::items()
{
    // The four buttons are made once and parented to this screen; the flexible spaces are new on
    // every call.
    if (!m_previousButton) {
        m_previousButton = toolbarButton(QStringLiteral("previousButton"), QStringLiteral("后退"),
                                         &CommonWebviewController::backWebView);
        m_nextButton = toolbarButton(QStringLiteral("nextButton"), QStringLiteral("前进"),
                                     &CommonWebviewController::forwardWebView);
        m_reloadButton = toolbarButton(QStringLiteral("reloadButton"), QStringLiteral("刷新"),
                                       &CommonWebviewController::reloadWebView);
        m_stopButton =
            toolbarButton(QStringLiteral("stopButton"), QStringLiteral("停止"), &CommonWebviewController::stopWebView);
    }
    return {m_previousButton, BarButtonItem::flexibleSpace(this), m_nextButton, BarButtonItem::flexibleSpace(this),
            m_reloadButton,   BarButtonItem::flexibleSpace(this), m_stopButton};
}

BarButtonItem *CommonWebviewController::toolbarButton(const QString &image, const QString &accessibilityLabel,
                                                      void (CommonWebviewController::*action)())
{
    BarButtonItem *item = BarButtonItem::withImageNamed(image, accessibilityLabel, this);
    item->setTintColor(AppStyle::color(AppStyle::kBlack));
    // The member pointer is captured so that each button calls its own action on this screen.
    item->onTriggered(this, [this, action] { (this->*action)(); });
    return item;
}

void CommonWebviewController::backWebView()
{
    if (m_webView && m_webView->canGoBack())
        m_webView->goBack();
}

void CommonWebviewController::forwardWebView()
{
    if (m_webView && m_webView->canGoForward())
        m_webView->goForward();
}

void CommonWebviewController::reloadWebView()
{
    if (m_webView)
        m_webView->reload();
}

void CommonWebviewController::stopWebView()
{
    if (m_webView)
        m_webView->stopLoading();
}

ActivityIndicatorView *CommonWebviewController::indicatorView()
{
    // Made on first use and centred on the view's rect at that moment; the QPointer means an
    // indicator that was destroyed is made again on the next call.
    if (!m_indicatorView) {
        m_indicatorView = new ActivityIndicatorView(ActivityIndicatorView::Style::Gray, view());
        m_indicatorView->move(view()->rect().center() - m_indicatorView->rect().center());
    }
    return m_indicatorView;
}

void CommonWebviewController::webViewDidStartLoad()
{
    indicatorView()->startAnimating();
}

void CommonWebviewController::webViewDidFinishLoad()
{
    indicatorView()->stopAnimating();
}

void CommonWebviewController::webView_didFailLoadWithError()
{
    indicatorView()->stopAnimating();
}
