/*
 * Classifies the machine's network link from its interfaces, unless a test has pinned an answer in
 * the file-wide override.
 */
#include "core/net/Reachability.h"

#include <QNetworkInterface>

namespace {
std::optional<Reachability::Link> g_override;
}

Reachability::Link Reachability::currentLink()
{
    if (g_override)
        return *g_override;
    Link link = Link::none;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        // Interfaces that are down, not running, loopback or without any address do not count.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack) || interface.addressEntries().isEmpty())
            continue;
        // A usable Wi-Fi interface ends the search at once; any other usable one only raises the
        // answer to otherOnly.
        if (interface.type() == QNetworkInterface::Wifi)
            return Link::wifi;
        link = Link::otherOnly;
    }
    return link;
}

void Reachability::setOverrideForTesting(std::optional<Link> link)
{
    g_override = link;
}
