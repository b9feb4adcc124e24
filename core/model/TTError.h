#pragma once

#include <QMetaType>
#include <QString>

// An error as screens see it: a domain, a code in the phone platform's numbering (the URL
// error codes below for transport failures) and a text for logs, never for users.
struct TTError
{
    QString domain;
    int code = 0;
    QString message;
};
Q_DECLARE_METATYPE(TTError)

namespace TTErrorDomain {
inline const QString url = QStringLiteral("NSURLErrorDomain");
inline const QString json = QStringLiteral("NSCocoaErrorDomain");
inline const QString sqlite = QStringLiteral("FMDatabase");
} // namespace TTErrorDomain

// The URL error codes the screens tell apart; the transport maps every failure to one.
namespace URLErrorCode {
constexpr int unknown = -1;
constexpr int cancelled = -999;
constexpr int badURL = -1000;
constexpr int timedOut = -1001;
constexpr int cannotFindHost = -1003;
constexpr int cannotConnectToHost = -1004;
constexpr int networkConnectionLost = -1005;
constexpr int notConnectedToInternet = -1009;
constexpr int badServerResponse = -1011;
constexpr int cannotDecodeContentData = -1016;
constexpr int dataLengthExceedsMaximum = -1103;
constexpr int secureConnectionFailed = -1200;
} // namespace URLErrorCode

// The JSON reader's code for a body that is not valid JSON.
namespace JSONErrorCode {
constexpr int propertyListReadCorrupt = 3840;
}
