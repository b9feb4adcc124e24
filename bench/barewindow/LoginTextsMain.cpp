// The start-up bench's second baseline: the bare window showing the login screen's texts in
// plain labels and fields (LoginTextsView), sending the same version check once shown.
#include "LoginTextsView.h"
#include "VersionCheck.h"

#include <QApplication>
#include <QNetworkAccessManager>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LoginTextsView window;
    window.show();

    QNetworkAccessManager network;
    VersionCheck::send(network);
    return app.exec();
}
