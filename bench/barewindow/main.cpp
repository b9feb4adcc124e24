// The start-up bench's baseline: a bare 320x568 Qt Widgets window that, once shown, sends the
// application's version check (the same form POST to the same address) and then idles.
#include "VersionCheck.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.show();

    QNetworkAccessManager network;
    VersionCheck::send(network);
    return app.exec();
}
