#pragma once

#include <QString>
#include <QUrl>

// Addresses handed to the system. Only http and https count as web addresses to open (the web
// view's own rule). A number is texted or dialled with its digits and a leading "+" alone, the
// one rule for every screen that calls or texts someone; with no digit there is no address
// (an empty QUrl, which nothing opens).
namespace SystemUrls {

bool isWebAddress(const QUrl &url);
QString dialableNumber(const QString &number);
QUrl smsUrl(const QString &number);
QUrl telUrl(const QString &number);

} // namespace SystemUrls
