#pragma once

#include <QString>
#include <QUrl>

// Addresses handed to the system. Only http and https count as web addresses to open (the web
// view's own rule); the text message and phone call addresses carry only the digits and "+" of
// the number.
namespace SystemUrls {

bool isWebAddress(const QUrl &url);
QString dialableNumber(const QString &number);
QUrl smsUrl(const QString &number);
QUrl telUrl(const QString &number);

} // namespace SystemUrls
