#include "platform/ui/WebView.h"

#include "platform/ui/WebPage.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

WebView::WebView(QWidget *parent) : QWidget(parent), m_view(new QWebEngineView(this)), m_page(new WebPage(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    connect(m_page, &WebPage::navigationRefused, this, &WebView::navigationRefused);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        emit loadStarted();
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        if (ok)
            emit loadFinished();
        else
            emit loadFailed();
    });
}

bool WebView::isAllowedUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebView::loadRequest(const QUrl &url)
{
    if (!isAllowedUrl(url)) {
        emit navigationRefused(url);
        return false;
    }
    m_page->loadWeb(url);
    return true;
}

void WebView::loadHTMLString(const QString &html)
{
    m_page->loadDocument(html);
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void WebView::goBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void WebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl WebView::url() const
{
    return m_page->url();
}
