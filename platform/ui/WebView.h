#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;
class WebSurface;

// The in-app browser view. It goes only to http and https addresses, for the first page, for
// links and for redirects alike; anything else (file:, data:, javascript:, custom schemes) is
// refused and loads nothing.
//
// An HTML text is shown as a closed document: scripts off, no base address, and no
// subresource (image, style, script, frame) fetched from the network or the disk; links in it
// go nowhere.
//
// The engine behind it is loaded with the first web view (WebEngineModule). Without it the view
// stays blank and every load reports a failure.
class WebView : public QWidget
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    static bool isAllowedUrl(const QUrl &url);

    // Returns false, loading nothing, for an address that is not an allowed one.
    bool loadRequest(const QUrl &url);
    void loadHTMLString(const QString &html);

    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    bool isLoading() const { return m_loading; }
    QUrl url() const;
    // The underlying view, for rendering checks and scripting in tests; null without the engine.
    QWebEngineView *engineView() const;

signals:
    void loadStarted();
    void loadFinished();
    void loadFailed();
    // A navigation the rules above refused.
    void navigationRefused(const QUrl &url);

private:
    void reportMissingEngine();

    WebSurface *m_surface;
    bool m_loading = false;
};
