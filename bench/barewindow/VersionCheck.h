#pragma once

class QNetworkAccessManager;

// The application's version check as the baseline windows send it: the same form POST to the
// same address (STAFFRIDE_API_BASE_URL), its reply read and dropped.
namespace VersionCheck {
void send(QNetworkAccessManager &network);
} // namespace VersionCheck
