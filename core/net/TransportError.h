#pragma once

#include "core/model/TTError.h"

#include <QByteArray>

class QNetworkReply;

// Turns what went wrong with an HTTP exchange into the platform-style error codes screens read.
namespace TransportError {

// The error of a finished reply, or a null error (code 0) when it is an accepted JSON reply.
TTError fromReply(QNetworkReply *reply, bool timedOut);

// A reply body that grew past the cap of maxBytes.
TTError replyTooLarge(qint64 maxBytes);

// The JSON reader's error for a body that does not parse.
TTError jsonParseError(const QString &detail);

// Whether a Content-Type value names one of the accepted JSON types (parameters ignored).
bool isJsonContentType(const QByteArray &contentType);

} // namespace TransportError
