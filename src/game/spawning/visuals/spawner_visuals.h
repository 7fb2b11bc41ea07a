#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// What a `Spawner` shows as it comes and goes.
class SpawnerVisuals : public Component {
    DECLARE_TYPE(SpawnerVisuals, Component);

public:
    virtual void Spawn(Callback<> onSpawnVisualsComplete) = 0;
    virtual void Despawn() = 0;
};

}  // namespace orvex
