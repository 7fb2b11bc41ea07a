#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/animator/layer_playback.h"
#include "engine/animation/clips/pose_mixer.h"
#include "engine/scene/staged_component.h"

namespace engine {

/// Runs an `AnimatorController` on its object's tree. A property that the playing states stop keying goes back to the
/// value that it had when it was bound. Disabled, it holds its pose and its place; deactivating its object resets its
/// states and parameters. Names that the controller lacks are ignored.
class Animator : public StagedComponent {
    DECLARE_TYPE(Animator, StagedComponent);

public:
    /// Each frame, after the clips' pose: the moment to set the look-at weight and position.
    Event<> OnLookAtPass;

    /// A trigger stays set until a transition uses it.
    void SetTrigger(AnimatorId id) { SetBool(id, true); }
    void ResetTrigger(AnimatorId id) { SetBool(id, false); }
    void SetBool(AnimatorId id, bool value) { SetFloat(id, value ? 1 : 0); }
    bool GetBool(AnimatorId id) { return GetFloat(id) != 0; }
    void SetFloat(AnimatorId id, float value);
    float GetFloat(AnimatorId id);

    /// Starts the state, in the first layer that has it. The pose follows at the animator stage.
    bool Play(AnimatorId state, float normalizedTime = 0);
    bool IsInState(AnimatorId state, int layer = 0);
    /// Of the current state; it goes on growing past 1, whether the clip loops or not.
    float NormalizedTime(int layer = 0);
    /// By the name of a clip or of its state; 0 when there is none.
    float ClipLength(std::string_view name) const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float LayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    /// Resets the states and parameters, and finds the animated properties and their rest values anew.
    void Rebind();

    /// How far, from 0 to 1, the look-at bone turns its +Z towards the position.
    void SetLookAtWeight(float weight) { m_lookAtWeight = weight; }
    void SetLookAtPosition(Vec3 position) { m_lookAtPosition = position; }

    void Check(Faults& faults) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Step() override;
    bool IsIdle() const override { return !Owner().IsActive(); }

    void Prepare();
    LayerPlayback* FindLayer(int index);
    void BindClips();
    void ResetPlayback();
    void RunStateBehaviours();
    void UndoLookAt();
    void LookAt();

    Ref<AnimatorController> m_controller;
    float m_speed = 1;
    bool m_unscaled = false;
    Ref<Object> m_lookAtBone;  ///< Optional.

    AnimatorParameters m_parameters;
    std::vector<LayerPlayback> m_layers;
    PoseMixer m_pose{PoseMixer::Unkeyed::Rest};
    std::vector<const ClipEvent*> m_dueEvents;
    bool m_isBound = false;
    bool m_isHeld = false;  ///< Disabled while its object stayed active.
    float m_lookAtWeight = 0;
    Vec3 m_lookAtPosition;
    std::optional<Quat> m_boneBeforeLookAt;
};

}  // namespace engine
