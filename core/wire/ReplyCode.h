#pragma once

#include <QString>

// The result codes of the reply envelope that the application acts on; any other code is a
// refusal whose text is in `desc`.
namespace ReplyCode {
inline const QString success = QStringLiteral("0000");
// The login needs a check code sent by SMS first.
inline const QString checkcodeNeeded = QStringLiteral("0101");
// The sign-in was taken over by another client; the transport alone handles it.
inline const QString signInLost = QStringLiteral("9002");
} // namespace ReplyCode
