#pragma once

#include <QPixmap>
#include <QUrl>

class QAbstractButton;
class QLabel;
class QNetworkAccessManager;

// Loads pictures by address for image views and buttons: the placeholder shows at once, the
// picture replaces it once loaded. Pictures are kept in memory and on disk; only http and
// https addresses are fetched. A view asked for another address meanwhile keeps the later one.
namespace RemoteImage {

void setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder);
void setButtonImage(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder);

// The client the loader fetches with (made on first use, with the disk cache).
QNetworkAccessManager *network();

} // namespace RemoteImage
