#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator/animator_condition.h"
#include "engine/animation/animator/state_behaviour.h"
#include "engine/animation/clips/animation_clip.h"

namespace engine {

struct AnimatorState {
    DECLARE_RECORD(AnimatorState);

    std::string name;
    Ref<AnimationClip> clip;  ///< Optional.
    float speed = 1;
    std::string speedParameter;  ///< A float that multiplies the speed.
    std::string timeParameter;   ///< A float that sets the normalised time, in place of the clock.
    AnimatorCondition on;        ///< Short for a transition to here from any state.
    std::string next;            ///< Short for a transition from here at the end of the clip.
    float fade = 0;              ///< Seconds of the cross-fade into this state by either short form.
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;

    /// A state without a clip, or with one that takes no time, counts as a second long.
    float Length() const { return clip && clip->Length() > 0 ? clip->Length() : 1; }
};

struct AnimatorTransition {
    DECLARE_RECORD(AnimatorTransition);

    std::string from;  ///< Empty for any state; only a trigger then makes a state start itself again.
    std::string to;
    AnimatorCondition when;
    std::optional<float> exitTime;  ///< The normalised time to wait for. Without a condition it defaults to 1.
    float fade = 0;                 ///< Seconds.
};

/// A state machine. It starts in its first state, and takes the first transition that applies, at most one a frame.
struct AnimatorLayer {
    DECLARE_RECORD(AnimatorLayer);

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    float weight = 1;

    const AnimatorState* FindState(AnimatorId name) const;
};

/// The parameters and state machines of an `Animator`. Its own states are layer 0, and "layers" lists further ones.
///
///     { "type": "AnimatorController", "triggers": ["Shoot"], "bools": ["Open"], "floats": { "Speed": 1 },
///       "states": [{ "name": "Idle" }, { "name": "Kick", "clip": "@animations/kick", "on": "Shoot", "next": "Idle" }],
///       "transitions": [{ "from": "Idle", "to": "Kick", "when": "Open && Speed > 2", "fade": 0.1 }] }
class AnimatorController : public Asset {
    DECLARE_TYPE(AnimatorController, Asset);

public:
    struct Parameter {
        AnimatorId id;
        float value = 0;
        bool isTrigger = false;
    };

    /// With their starting values.
    const std::vector<Parameter>& Parameters() const { return m_parameters; }
    int LayerCount() const { return static_cast<int>(m_layers.size()) + 1; }
    const AnimatorLayer& Layer(int index) const { return index == 0 ? m_base : m_layers.at(index - 1); }

    /// The clip of that name, or else the clip of the state of that name.
    Ref<AnimationClip> FindClip(std::string_view name) const;

    void OnLoad() override;
    void Check(Faults& faults) const override;

private:
    void CheckLayer(const AnimatorLayer& layer, Faults& faults) const;

    std::vector<std::string> m_triggers;
    std::vector<std::string> m_bools;
    std::map<std::string, float> m_floats;
    AnimatorLayer m_base;
    std::vector<AnimatorLayer> m_layers;
    std::vector<Parameter> m_parameters;
};

}  // namespace engine
