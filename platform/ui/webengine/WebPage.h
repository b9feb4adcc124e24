#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <atomic>

// The page behind WebView: decides which navigations and which subresource requests go ahead.
// In web mode main-frame and subframe navigations and subresources must be http or https; in
// document mode (an HTML text) only the text itself is shown and nothing else is fetched.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit WebPage(QObject *parent = nullptr);

    void loadWeb(const QUrl &url);
    void loadDocument(const QString &html);

signals:
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    class RequestFilter : public QWebEngineUrlRequestInterceptor
    {
    public:
        using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
        void interceptRequest(QWebEngineUrlRequestInfo &info) override;
        std::atomic_bool documentMode = false;
    };

    void enterDocumentMode(bool document);
    void installLinkGuard();

    RequestFilter m_filter;
    bool m_documentMode = false;
    bool m_documentPending = false;
};
