/*
 * Implements WebSurface on a QWebEngineView whose page is a WebPage owned by the view. The page's
 * signals are forwarded to the listener's callbacks. Loads go through WebPage, history questions
 * read the page's history, and back, forward, reload and stop go through triggerAction. The
 * exported C function at the end is what the module loader resolves by name.
 */
#include "platform/ui/webengine/EngineWebSurface.h"

#include "platform/ui/webengine/WebPage.h"

#include <QWebEngineHistory>

EngineWebSurface::EngineWebSurface(QWidget *parent, Listener listener)
    : QWebEngineView(parent), m_page(new WebPage(this))
{
    setPage(m_page);
    // Each connection keeps its own copy of the listener, so the callbacks outlive the
    // constructor's argument.
    connect(m_page, &WebPage::navigationRefused, this,
            [listener](const QUrl &url) { listener.navigationRefused(url); });
    connect(m_page, &QWebEnginePage::loadStarted, this, [listener] { listener.loadStarted(); });
    connect(m_page, &QWebEnginePage::loadFinished, this, [listener](bool ok) { listener.loadFinished(ok); });
}

void EngineWebSurface::loadWeb(const QUrl &url)
{
    m_page->loadWeb(url);
}

void EngineWebSurface::loadDocument(const QString &html)
{
    m_page->loadDocument(html);
}

bool EngineWebSurface::canGoBack() const
{
    // Answers from the page's session history, which the Back and Forward actions also use.
    return m_page->history()->canGoBack();
}

bool EngineWebSurface::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void EngineWebSurface::goBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void EngineWebSurface::goForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void EngineWebSurface::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void EngineWebSurface::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl EngineWebSurface::url() const
{
    return m_page->url();
}

// extern "C" keeps the name unmangled so it matches kWebSurfaceFactoryName; the new view is a
// child of parent, which owns it.
extern "C" Q_DECL_EXPORT WebSurface *staffride_make_web_surface(QWidget *parent, WebSurface::Listener listener)
{
    return new EngineWebSurface(parent, std::move(listener));
}
