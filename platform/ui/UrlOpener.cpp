/*
 * Opens URLs through an optional replaceable handler, falling back to Qt's desktop services.
 */
#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &handler()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}
} // namespace

bool UrlOpener::openURL(const QUrl &url)
{
    // Invalid or empty URLs never reach the handler.
    if (!url.isValid() || url.isEmpty())
        return false;
    // A set handler fully replaces the fallback.
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setHandler(std::function<bool(const QUrl &)> h)
{
    handler() = std::move(h);
}
