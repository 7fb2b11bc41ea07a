#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "player/hands/hand_pose.h"
#include "player/input/controller_input_base.h"

namespace orvex {

/// Blends a hand's bones between a relaxed and a clenched pose, finger by finger.
class HandSkeleton : public Component {
    DECLARE_TYPE(HandSkeleton, Component);

public:
    enum class BlendMode { StaticClenched, StaticRelaxed, Auto, Manual };

    virtual bool GetFingerCurls(FingerCurls& curls) const;
    /// For one fixed pose, pass it twice.
    virtual void SetPoses(const Ref<HandPose>& relaxedPose, const Ref<HandPose>& clenchedPose);
    virtual void ResetPoses();
    /// Sets the bones straight to it. False, and half done, when it does not match them.
    bool ApplyPose(const HandPose& pose);

    Ref<Object> m_rootBone;  ///< Held objects become its children. It is not posed itself.
    /// For `Manual` fingers, for all bones under `OverrideBlendFactor`, and for fingers whose curl is not known.
    float m_manualBlendFactor = 0;
    bool OverrideBlendFactor = false;
    Ref<HandPose> ClenchedPose;
    Ref<HandPose> RelaxedPose;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct TransformReference {
        HandPose::BoneType type;
        Ref<Object> transform;
    };

    static void CollectBones(const Object& parent, std::vector<TransformReference>& bones);
    float BlendFactor(HandPose::BoneType type, const FingerCurls& curls) const;
    float FingerFactor(BlendMode mode, float curl) const;

    Ref<ControllerInputBase> m_controller;
    Ref<HandPose> m_defaultClenchedPose;
    Ref<HandPose> m_defaultRelaxedPose;
    BlendMode m_thumbBlend = BlendMode::Auto;
    BlendMode m_indexBlend = BlendMode::Auto;
    BlendMode m_middleBlend = BlendMode::Auto;
    BlendMode m_ringBlend = BlendMode::Auto;
    BlendMode m_pinkyBlend = BlendMode::Auto;
    float m_wristBlendFactor = 0;

    std::vector<TransformReference> m_boneTransforms;
};

}  // namespace orvex
