#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class ISound;
class PooledObject;

/// A crossbow's pooled clip. It shows the bolts that are left, and once ejected it falls and goes up in smoke.
class CrossbowClip : public Component {
    DECLARE_TYPE(CrossbowClip, Component);

public:
    /// At its parent's origin, and full.
    void Attach();
    void Eject(std::span<const Ref<Collider>> crossbowColliders);

    // Both act after `delay` seconds, or at once for 0.
    void DisableArrowAtTop(float delay);
    /// The count includes the bolt in the notch, which the clip does not show.
    void UpdateBoltsVisibility(int count, float delay);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnRecycle();

    std::vector<Ref<Object>> m_visualBolts;  ///< The top one first.
    Ref<ISound> m_clipDetachSound;           ///< Optional.
    float m_clipEjectionForce = 2;           ///< Metres a second.
    Ref<PooledObject> m_disappearSmokeTemplate;

    Ref<PooledObject> m_pooledObject;
    Ref<Collider> m_collider;
    std::optional<float> m_topBoltDelay;
    std::optional<float> m_boltCountDelay;
    int m_boltCount = 0;
};

}  // namespace orvex
