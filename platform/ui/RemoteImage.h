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
//
// A picture is at most kMaxPictureBytes, as large as an avatar upload may be: a body that
// announces more, or goes on past it (one that never ends), is given up as it arrives, before
// it fills memory, and the placeholder stays. A server that sends nothing for the network
// client's transfer time-out (Qt's 30 s) has stalled and is given up the same way; one that
// keeps sending is waited for, so a large picture on a slow link still arrives, and nothing
// waits on it meanwhile: the placeholder is already in place.
namespace RemoteImage {

inline constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;

// Told once the load for the address the view still wants has ended: whether a picture arrived.
// Not told when the view is gone or has been asked for another address since.
using Completion = std::function<void(bool arrived)>;

void setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder, Completion done = {});
void setButtonImage(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder, Completion done = {});

// The client the loader fetches with (made on first use, with the disk cache and the transfer
// time-out).
QNetworkAccessManager *network();

} // namespace RemoteImage
