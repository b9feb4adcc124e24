#pragma once

#include "core/wire/ReplyCode.h"

#include <QString>

// What a screen says of a reply it could not read (the same text as a server answer the
// transport cannot use).
inline QString badReplyText()
{
    return QStringLiteral("服务器连接失败");
}

// How a screen words a reply it refuses: the code and the server's text, "%@ : %@". A reply
// without a code is one that did not fit its record: " : " would tell the user nothing.
inline QString refusalText(const QString &code, const QString &desc)
{
    if (code.isEmpty())
        return badReplyText();
    return QStringLiteral("%1 : %2").arg(code, desc);
}

// The server's text alone, for the screens that show no code; a reply without a code did not fit
// its record and has no text to show either.
inline QString refusalDescText(const QString &code, const QString &desc)
{
    return code.isEmpty() ? badReplyText() : desc;
}

// Whether a reply code is the server's success.
inline bool isSuccessCode(const QString &code)
{
    return code == ReplyCode::success;
}
