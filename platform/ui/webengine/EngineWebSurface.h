/*
 * Declares the QtWebEngine web surface. widget() and engineView() both return the view itself, so
 * WebSurface callers reach one object either way. m_page holds the WebPage that decides which
 * navigations and requests go ahead.
 */
#pragma once

#include "platform/ui/WebSurface.h"

#include <QWebEngineView>

class WebPage;

// The web surface on QtWebEngine: a QWebEngineView showing a WebPage.
class EngineWebSurface : public QWebEngineView, public WebSurface
{
    Q_OBJECT
public:
    EngineWebSurface(QWidget *parent, Listener listener);

    QWidget *widget() override { return this; }
    QWebEngineView *engineView() override { return this; }
    void loadWeb(const QUrl &url) override;
    void loadDocument(const QString &html) override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void reload() override;
    void stop() override;
    QUrl url() const override;

private:
    WebPage *m_page;
};
