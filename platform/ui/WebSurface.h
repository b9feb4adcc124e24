#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWebEngineView;
class QWidget;

// What WebView needs of a web engine. The engine lives in a module of its own, loaded with the
// first web view (WebEngineModule), so the program itself never links it; this header is all
// the two sides share.
class WebSurface
{
public:
    struct Listener
    {
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        std::function<void(const QUrl &url)> navigationRefused;
    };

    // Made by the module's factory as a child widget of the given parent, which owns and deletes it.
    virtual ~WebSurface() = default;

    virtual QWidget *widget() = 0;
    virtual QWebEngineView *engineView() = 0;

    virtual void loadWeb(const QUrl &url) = 0;
    virtual void loadDocument(const QString &html) = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;

    // The only addresses a web view goes to, for the first page, links, redirects and
    // subresources alike, and the only ones remote pictures come from: http and https with a host.
    static bool isAllowedUrl(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && !url.host().isEmpty()
               && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }
};

// The module's one exported function.
using WebSurfaceFactory = WebSurface *(*)(QWidget *parent, WebSurface::Listener listener);
inline constexpr const char *kWebSurfaceFactoryName = "staffride_make_web_surface";
