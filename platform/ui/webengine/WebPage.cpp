#include "platform/ui/webengine/WebPage.h"

#include "platform/ui/WebSurface.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

WebPage::WebPage(QObject *parent) : QWebEnginePage(parent)
{
    setUrlRequestInterceptor(&m_filter);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    installLinkGuard();
}

// Some link targets never reach acceptNavigationRequest: javascript: links run inside the
// renderer and about: pages open there too. A click listener in the page's isolated world,
// registered before any page script, cancels every link click whose target is not http(s).
void WebPage::installLinkGuard()
{
    QWebEngineScript guard;
    guard.setName(QStringLiteral("staffride-link-guard"));
    guard.setWorldId(QWebEngineScript::ApplicationWorld);
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setRunsOnSubFrames(true);
    guard.setSourceCode(QStringLiteral(R"(
window.addEventListener('click', function (event) {
    var link = event.target && event.target.closest ? event.target.closest('a[href], area[href]') : null;
    if (link && link.protocol !== 'http:' && link.protocol !== 'https:') {
        event.preventDefault();
        event.stopImmediatePropagation();
    }
}, true);
)"));
    scripts().insert(guard);
}

void WebPage::loadWeb(const QUrl &url)
{
    enterDocumentMode(false);
    load(url);
}

void WebPage::loadDocument(const QString &html)
{
    enterDocumentMode(true);
    m_documentPending = true;
    setHtml(html, QUrl());
}

void WebPage::enterDocumentMode(bool document)
{
    m_documentMode = document;
    m_documentPending = false;
    m_filter.documentMode = document;
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !document);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    bool accepted;
    if (m_documentMode) {
        // The text itself arrives as one main-frame data: load, which may be reloaded; nothing
        // else may follow it.
        const bool ownText = isMainFrame && url.scheme() == QLatin1String("data");
        accepted = ownText && (m_documentPending || type == NavigationTypeReload);
        m_documentPending = false;
    } else {
        accepted = WebSurface::isAllowedUrl(url);
    }
    if (!accepted) {
        emit navigationRefused(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void WebPage::RequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (documentMode) {
        // Navigation checks let only the text itself reach the main frame; everything it
        // would fetch is dropped.
        info.block(info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame
                   || url.scheme() != QLatin1String("data"));
    } else {
        info.block(!WebSurface::isAllowedUrl(url));
    }
}
