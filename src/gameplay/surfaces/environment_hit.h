#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace orvex {

class ISound;
class PooledObject;

/// Has a prop react when a body hits it, or an arrow sticks in it.
class EnvironmentHit : public Component {
    DECLARE_TYPE(EnvironmentHit, Component);

public:
    /// One reaction, to the bodies of some layers. All that it does is optional.
    struct HitType {
        DECLARE_RECORD(HitType);

        bool Matches(const Object& other) const;
        void React(Vec3 hitPosition);

        LayerMask m_layers;
        std::string m_tag;  ///< Empty for any.
        EventList<> m_onHitEvent;
        Ref<ISound> m_sound;
        Ref<PooledObject> m_effectTemplate;
        Ref<Animator> m_animator;
        std::string m_animTrigger;
        Vec3 m_offset;  ///< From the hit, in world space.
    };

    void GetHit(const Ref<Rigidbody>& other, Vec3 hitPosition);
    /// What content's "SetEnabled" calls.
    void SetReactionsEnabled(bool enabled) { m_reacts = enabled; }

    bool m_allowArrowSticking = true;  ///< Otherwise the arrow goes back to its pool at once.
    std::vector<HitType> m_hitTypes;

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    bool m_reacts = true;
    bool m_isTriggerCollider = false;
    float m_minHitRepeatTime = 0;  ///< Scaled seconds.
    std::string m_objectID;        ///< Without one, its object's name is reported.

    float m_lastHitTime = 0;
};

}  // namespace orvex
