// web_page_probe: starts as the program does, shows one web page and ends. Exit status 0 once
// the page has loaded, 2 when it failed or never came; the engine itself ends the process
// with its own status when it cannot start.

#include "platform/ui/WebEngineModule.h"
#include "platform/ui/WebView.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    WebView view;
    view.resize(320, 480);
    view.show();
    QObject::connect(&view, &WebView::loadFinished, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&view, &WebView::loadFailed, &app, [] { QCoreApplication::exit(2); });
    // A page that never answers is a failure too, not a hang.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(2); });
    view.loadHTMLString(QStringLiteral("<html><body><p>probe</p></body></html>"));
    return app.exec();
}
