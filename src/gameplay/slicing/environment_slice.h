#pragma once

#include <string>
#include <vector>

#include "core/types/slice_info.h"

namespace engine {
class Animator;
}

namespace orvex {

class ISound;
class PooledObject;

/// Has a prop react to cuts of the sliceable on its object. The prop is never used up.
class EnvironmentSlice : public Component {
    DECLARE_TYPE(EnvironmentSlice, Component);

public:
    /// One reaction. Every part is optional.
    struct SliceType {
        DECLARE_RECORD(SliceType);

        EventList<> m_onHitEvent;
        Ref<ISound> m_sound;
        Ref<PooledObject> m_effectTemplate;
        Ref<Animator> m_animator;
        std::string m_animTrigger;
        Vec3 m_offset;  ///< From the impact, in world space.
    };

    /// What content's "SetEnabled" calls.
    void SetReactionsEnabled(bool enabled) { m_reacts = enabled; }
    void Sliced(const SliceInfo& sliceInfo);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string m_objectID;  ///< Without one, its object's name is reported.
    bool m_reacts = true;
    float m_minHitRepeatTime = 0;  ///< Scaled seconds.
    std::vector<SliceType> m_sliceTypes;

    float m_lastHitTime = 0;
    Ref<SliceableObjectBase> m_sliceableObject;
};

}  // namespace orvex
