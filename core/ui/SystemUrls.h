#pragma once

#include <QString>
#include <QUrl>

// Addresses handed to the system. A web address opens only with http or https; the text
// message and phone call addresses carry only the digits and "+" of the number.
namespace SystemUrls {

bool isWebAddress(const QUrl &url);
QString dialableNumber(const QString &number);
QUrl smsUrl(const QString &number);
QUrl telUrl(const QString &number);
// Hands the address to the system; false (nothing opened) for anything but http and https.
bool openWebAddress(const QUrl &url);

} // namespace SystemUrls
