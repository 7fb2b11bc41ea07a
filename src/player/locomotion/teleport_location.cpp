/*
 * Registers arrival spots in one map keyed by area, from a component's start until its
 * destruction.
 */
#include "player/locomotion/teleport_location.h"

namespace orvex {

DESCRIBE_TYPE(TeleportLocation) { FIELD(m_location); }

void TeleportLocation::AddTeleportLocation(const Data& location) {
    (*s_teleportLocationsDictionary)[location.m_location] = location;
}

void TeleportLocation::RemoveTeleportlocation(AreaType location) { s_teleportLocationsDictionary->erase(location); }

// The result is a copy, so later registrations or removals leave it unchanged.
std::optional<TeleportLocation::Data> TeleportLocation::FindTeleportLocation(AreaType location) {
    const auto found = s_teleportLocationsDictionary->find(location);
    if (found == s_teleportLocationsDictionary->end()) return {};
    return found->second;
}

}  // namespace orvex
