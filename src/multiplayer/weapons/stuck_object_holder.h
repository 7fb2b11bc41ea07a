#pragma once

#include <cstdint>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class ArrowTrace;
class PooledObject;

/// Gathers the arrows stuck in a target's hitbox, keeps those on a shield within its rim, and recycles them all when
/// the target goes away.
class StuckObjectHolder : public Component {
    DECLARE_TYPE(StuckObjectHolder, Component);

public:
    Object& StuckObjectParent() const { return m_stuckObjectParent ? *m_stuckObjectParent : Owner(); }
    bool IsShield() const { return m_isShield; }
    float Radius() const { return m_radius; }

    /// Only a stuck arrow is kept: its use is recorded, so that one that has gone back to its pool since is left alone.
    void AddStuckObject(PooledObject& pooledObject);
    int StuckObjectCount() const { return static_cast<int>(m_stuckObjects.size()); }

private:
    struct StuckObject {
        Ref<ArrowTrace> trace;
        std::uint32_t generation = 0;
    };

    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> m_stuckObjectParent;
    bool m_isShield = false;
    float m_radius = 0.25F;  ///< Metres.
    std::vector<StuckObject> m_stuckObjects;
};

}  // namespace orvex
