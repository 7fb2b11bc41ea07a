#pragma once

#include <vector>

#include "engine/animation/animator/animator_controller.h"

namespace engine {

class PoseMixer;

/// One animator's values of its controller's parameters. An unknown name reads 0 and ignores writes.
class AnimatorParameters {
public:
    void Reset(const AnimatorController& controller) { m_parameters = controller.Parameters(); }
    float Get(AnimatorId id) const;
    void Set(AnimatorId id, float value);

    bool Meets(const AnimatorCondition& condition) const;
    bool UsesTrigger(const AnimatorCondition& condition) const;
    void ConsumeTriggers(const AnimatorCondition& condition);

private:
    bool IsTrigger(AnimatorId id) const;

    std::vector<AnimatorController::Parameter> m_parameters;
};

/// Where one animator stands in one layer of its controller.
class LayerPlayback {
public:
    explicit LayerPlayback(const AnimatorLayer& layer);

    /// Goes back to the layer's first state and authored weight.
    void Reset();
    /// False when the layer has no such state.
    bool Play(AnimatorId state, float fadeSeconds, float normalizedTime = 0);

    /// Takes a transition if one applies, and then moves on, adding the events met to `events`.
    void Advance(float seconds, AnimatorParameters& parameters, std::vector<const ClipEvent*>& events);
    void AddTo(PoseMixer& pose) const;

    /// The state entered since the last call, if any.
    const AnimatorState* TakeEnteredState();

    /// During a cross-fade, these are of the state that fades in. The state is null in a layer that has none.
    const AnimatorState* State() const { return m_heads.empty() ? nullptr : m_heads.back().state; }
    float NormalizedTime() const;

    float weight = 1;

private:
    struct Playhead {
        const AnimatorState* state = nullptr;
        double time = 0;
        double previousTime = 0;
        float weight = 0;
        bool hasStepped = false;

        void Advance(float seconds, const AnimatorParameters& parameters);
        bool HasReached(float exitTime) const;
    };

    bool Applies(const AnimatorTransition& transition, const AnimatorParameters& parameters) const;
    void Fade(float seconds);

    const AnimatorLayer* m_layer;
    std::vector<Playhead> m_heads;  ///< The last is the current state; any others are fading out.
    float m_fadeSeconds = 0;
    const AnimatorState* m_entered = nullptr;
};

}  // namespace engine
