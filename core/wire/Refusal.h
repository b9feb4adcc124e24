#pragma once

#include "core/wire/ReplyCode.h"

#include <QString>

// How a screen words a reply it refuses: the code and the server's text, "%@ : %@".
inline QString refusalText(const QString &code, const QString &desc)
{
    return QStringLiteral("%1 : %2").arg(code, desc);
}

// Whether a reply code is the server's success.
inline bool isSuccessCode(const QString &code)
{
    return code == ReplyCode::success;
}
