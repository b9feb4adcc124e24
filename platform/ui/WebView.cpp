/*
 * Wraps a WebSurface made by the web engine module. The constructor builds a Listener whose
 * callbacks track m_loading and turn the surface's notices into this widget's signals, then puts
 * the surface's widget in a margin-free layout. Every call forwards to the surface when there is
 * one. With no surface, loads report a start and then a failure after the caller returns, and
 * queries answer false, an empty address or null.
 */
#include "platform/ui/WebView.h"

#include "platform/ui/WebEngineModule.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    // The callbacks hold a guarded pointer and do nothing once this view is gone.
    QPointer<WebView> self(this);
    WebSurface::Listener listener;
    listener.loadStarted = [self] {
        if (!self)
            return;
        self->m_loading = true;
        emit self->loadStarted();
    };
    listener.loadFinished = [self](bool ok) {
        if (!self)
            return;
        // Loading ends on either outcome; only the signal differs.
        self->m_loading = false;
        if (ok)
            emit self->loadFinished();
        else
            emit self->loadFailed();
    };
    listener.navigationRefused = [self](const QUrl &url) {
        if (self)
            emit self->navigationRefused(url);
    };
    // Null when the module cannot be loaded; the surface's widget becomes a child of this view.
    m_surface = WebEngineModule::makeSurface(this, std::move(listener));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_surface)
        layout->addWidget(m_surface->widget());
}

WebView::~WebView()
{
    // The engine goes while this view is still whole: its last notices may still arrive.
    if (m_surface)
        delete m_surface->widget();
}

bool WebView::isAllowedUrl(const QUrl &url)
{
    return WebSurface::isAllowedUrl(url);
}

bool WebView::loadRequest(const QUrl &url)
{
    // A refused address is reported at once and returns false, for example mailto:x or https:
    // without a host. An allowed address returns true even without an engine, whose failure then
    // arrives later.
    if (!isAllowedUrl(url)) {
        emit navigationRefused(url);
        return false;
    }
    if (m_surface)
        m_surface->loadWeb(url);
    else
        reportMissingEngine();
    return true;
}

void WebView::loadHTMLString(const QString &html)
{
    // The HTML is not checked against the address rule; it goes to the surface as it is.
    if (m_surface)
        m_surface->loadDocument(html);
    else
        reportMissingEngine();
}

void WebView::reportMissingEngine()
{
    // As a page that could not load: started, then failed, after the caller has returned.
    QTimer::singleShot(0, this, [this] {
        emit loadStarted();
        emit loadFailed();
    });
}

bool WebView::canGoBack() const
{
    return m_surface && m_surface->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_surface && m_surface->canGoForward();
}

void WebView::goBack()
{
    if (m_surface)
        m_surface->goBack();
}

void WebView::goForward()
{
    if (m_surface)
        m_surface->goForward();
}

void WebView::reload()
{
    if (m_surface)
        m_surface->reload();
}

void WebView::stopLoading()
{
    if (m_surface)
        m_surface->stop();
}

QUrl WebView::url() const
{
    return m_surface ? m_surface->url() : QUrl();
}

QWebEngineView *WebView::engineView() const
{
    return m_surface ? m_surface->engineView() : nullptr;
}
