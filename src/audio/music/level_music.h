#pragma once

#include <optional>

#include "core/locks/lock_owner.h"

namespace orvex {
class Level;
}

/// What the music controllers need to know of the game and its level, either of which may be missing.
namespace orvex::LevelMusic {

LockOwner CurrentGame();
Ref<Level> CurrentLevel();

/// Whether the level brings its own music.
bool IsOverridden(const Ref<Level>& level);

/// The seconds of play up to which the level gives its full time bonus, if it has one.
std::optional<float> FullTimeBonusLimit(const Ref<Level>& level);

}  // namespace orvex::LevelMusic
