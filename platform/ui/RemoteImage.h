#pragma once

#include <QPixmap>
#include <QUrl>

#include <functional>

class QAbstractButton;
class QLabel;
class QNetworkAccessManager;

// Loads pictures by address for image views and buttons: the placeholder shows at once, the
// picture replaces it once loaded. Pictures are kept in memory and on disk; only http and
// https addresses are fetched. A view asked for another address meanwhile keeps the later one.
namespace RemoteImage {

// Told once the load for the address the view still wants has ended: whether a picture arrived.
// Not told when the view is gone or has been asked for another address since.
using Completion = std::function<void(bool arrived)>;

void setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder, Completion done = {});
void setButtonImage(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder, Completion done = {});

// The client the loader fetches with (made on first use, with the disk cache).
QNetworkAccessManager *network();

} // namespace RemoteImage
