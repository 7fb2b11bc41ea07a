#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// The shot of a tower: its animator's "Shoot" state, and an effect.
class TowerSpawnFX : public Component {
    DECLARE_TYPE(TowerSpawnFX, Component);

public:
    /// Either restarts a child, or takes an effect from its pool.
    void SpawnFX(bool enableChild);

private:
    void RestartChildren();

    Ref<Object> m_enableChildObject;  ///< Without one, all children restart, and the effect goes by the animator.
    Vec3 effectOffset{0, 1, 0};       ///< Along the animator's axes.
    Ref<Object> m_effectTemplate;
};

}  // namespace orvex
