#pragma once

#include "core/ui/CommonViewController.h"
#include "platform/ui/ActivityIndicatorView.h"

#include <QPointer>

class BarButtonItem;
class WebView;

// The in-app browser screen: one web page by address, or one HTML text, with back, forward,
// reload and stop in the navigation stack's toolbar and a grey spinner while a page loads.
// Set the title and url or html, then push it. Only http and https addresses load; an HTML
// text is shown with scripts off and fetches nothing.
class CommonWebviewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit CommonWebviewController(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QString html() const { return m_html; }
    void setHtml(const QString &html) { m_html = html; }

    // Builds the page between the bars and starts loading; the screen base's set-up is left
    // out on purpose, so no back item comes from the base.
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // previous, flexible space, next, flexible space, reload, flexible space, stop.
    QList<BarButtonItem *> items();
    void backWebView();
    void forwardWebView();
    void reloadWebView();
    void stopWebView();

    // Made on first use, centred on the screen's view above the page.
    ActivityIndicatorView *indicatorView();
    void setIndicatorView(ActivityIndicatorView *indicatorView) { m_indicatorView = indicatorView; }

    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webView_didFailLoadWithError();

    WebView *webView() const { return m_webView; }
    BarButtonItem *previousButton() const { return m_previousButton; }
    BarButtonItem *nextButton() const { return m_nextButton; }
    BarButtonItem *reloadButton() const { return m_reloadButton; }
    BarButtonItem *stopButton() const { return m_stopButton; }

private:
    BarButtonItem *toolbarButton(const QString &image, const QString &accessibilityLabel,
                                 void (CommonWebviewController::*action)());

    QString m_url;
    QString m_html;
    WebView *m_webView = nullptr;
    QPointer<ActivityIndicatorView> m_indicatorView;
    BarButtonItem *m_previousButton = nullptr;
    BarButtonItem *m_nextButton = nullptr;
    BarButtonItem *m_reloadButton = nullptr;
    BarButtonItem *m_stopButton = nullptr;
};
