#pragma once

#include <optional>

// Answers whether the local Wi-Fi link is up, and whether the machine has any network at all;
// tests pin both answers.
class Reachability
{
public:
    enum class Link { wifi, otherOnly, none };

    static Link currentLink();
    static bool isWifiReachable() { return currentLink() == Link::wifi; }
    static bool isOffline() { return currentLink() == Link::none; }

    static void setOverrideForTesting(std::optional<Link> link);
};
