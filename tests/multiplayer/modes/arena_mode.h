#pragma once

#include <stdexcept>

#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/modes/apple_head_game_mode.h"

namespace orvex {

/// The copy of the arena's mode that `runner` holds.
inline AppleHeadGameMode& ModeOn(engine::net::Runner& runner) {
    for (engine::net::NetworkObject* object : runner.Objects()) {
        if (const Ref<AppleHeadGameMode> found = object->Owner().GetComponent<AppleHeadGameMode>()) return *found;
    }
    throw std::runtime_error("no mode");
}

}  // namespace orvex
