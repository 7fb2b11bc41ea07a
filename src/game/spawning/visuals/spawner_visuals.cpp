/*
 * Describes SpawnerVisuals as a type with no fields of its own.
 */
#include "game/spawning/visuals/spawner_visuals.h"

namespace orvex {

DESCRIBE_TYPE(SpawnerVisuals) {}

}  // namespace orvex
