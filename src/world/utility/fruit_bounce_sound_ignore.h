#pragma once

#include <unordered_set>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// While it is enabled, fruit bounces on its object without a sound.
class FruitBounceSoundIgnore : public Component {
    DECLARE_TYPE(FruitBounceSoundIgnore, Component);

public:
    static bool CanPlayBounceSound(const Object& surface) {
        return !s_colliderToBouncedSoundIgnored->contains(surface.Id());
    }

private:
    static inline PerRun<std::unordered_set<EntityId>> s_colliderToBouncedSoundIgnored;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace orvex
