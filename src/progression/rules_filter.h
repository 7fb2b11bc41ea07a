#pragma once

#include <span>

#include "core/collections/list_operations.h"
#include "core/events/game_event.h"

namespace orvex {

/// False only for an event whose rules are missing from a list that is not empty.
inline bool PassesRulesFilter(const GameEvent& event, std::span<const Ref<GameRules>> allowed) {
    return !event.GameRules || allowed.empty() || Utils::Contains(allowed, event.GameRules);
}

}  // namespace orvex
