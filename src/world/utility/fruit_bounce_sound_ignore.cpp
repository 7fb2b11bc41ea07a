/*
 * Keeps the ids of the enabled components' owners in a per-run set that CanPlayBounceSound looks
 * up.
 */
#include "world/utility/fruit_bounce_sound_ignore.h"

namespace orvex {

DESCRIBE_TYPE(FruitBounceSoundIgnore) {}

void FruitBounceSoundIgnore::OnEnable() { s_colliderToBouncedSoundIgnored->insert(Owner().Id()); }

void FruitBounceSoundIgnore::OnDisable() { s_colliderToBouncedSoundIgnored->erase(Owner().Id()); }

}  // namespace orvex
