#include "engine/animation/animator/layer_playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/clips/pose_mixer.h"

namespace engine {

using Parameter = AnimatorController::Parameter;

float AnimatorParameters::Get(AnimatorId id) const {
    const auto found = std::ranges::find(m_parameters, id, &Parameter::id);
    return found != m_parameters.end() ? found->value : 0;
}

void AnimatorParameters::Set(AnimatorId id, float value) {
    const auto found = std::ranges::find(m_parameters, id, &Parameter::id);
    if (found != m_parameters.end()) found->value = value;
}

bool AnimatorParameters::IsTrigger(AnimatorId id) const {
    const auto found = std::ranges::find(m_parameters, id, &Parameter::id);
    return found != m_parameters.end() && found->isTrigger;
}

bool AnimatorParameters::Meets(const AnimatorCondition& condition) const {
    return std::ranges::all_of(condition.tests, [this](const auto& test) { return test.Passes(Get(test.parameter)); });
}

bool AnimatorParameters::UsesTrigger(const AnimatorCondition& condition) const {
    return std::ranges::any_of(condition.tests,
                               [this](const auto& test) { return test.wantsAbove && IsTrigger(test.parameter); });
}

void AnimatorParameters::ConsumeTriggers(const AnimatorCondition& condition) {
    for (const auto& test : condition.tests) {
        if (IsTrigger(test.parameter)) Set(test.parameter, 0);
    }
}

void LayerPlayback::Playhead::Advance(float seconds, const AnimatorParameters& parameters) {
    previousTime = time;
    if (!state->timeParameter.empty()) {
        time = static_cast<double>(parameters.Get(state->timeParameter)) * state->Length();
    } else {
        time += seconds * state->speed * (state->speedParameter.empty() ? 1 : parameters.Get(state->speedParameter));
    }
}

bool LayerPlayback::Playhead::HasReached(float exitTime) const {
    const auto cyclesPast = [&](double at) {
        const double fraction = at / state->Length();
        return std::floor((state->speed < 0 ? 1 - fraction : fraction) - exitTime);
    };
    // A loop offers its exit once in each cycle.
    const bool repeats = state->clip && state->clip->Loops() && exitTime <= 1;
    return cyclesPast(time) >= 0 && (!repeats || cyclesPast(time) > cyclesPast(previousTime));
}

LayerPlayback::LayerPlayback(const AnimatorLayer& layer) : m_layer(&layer) { Reset(); }

void LayerPlayback::Reset() {
    weight = m_layer->weight;
    if (!m_layer->states.empty()) Play(m_layer->states.front().name, 0);
}

bool LayerPlayback::Play(AnimatorId name, float fadeSeconds, float normalizedTime) {
    const AnimatorState* state = m_layer->FindState(name);
    if (!state) return false;
    // A state with a negative speed runs from its end.
    const double time = static_cast<double>(state->speed < 0 ? 1 - normalizedTime : normalizedTime) * state->Length();
    m_heads.push_back({.state = state, .time = time, .previousTime = time});
    m_entered = state;
    m_fadeSeconds = fadeSeconds;
    Fade(0);
    return true;
}

void LayerPlayback::Advance(float seconds, AnimatorParameters& parameters, std::vector<const ClipEvent*>& events) {
    if (m_heads.empty()) return;
    for (const AnimatorTransition& transition : m_layer->transitions) {
        if (!Applies(transition, parameters)) continue;
        parameters.ConsumeTriggers(transition.when);
        Play(transition.to, transition.fade);
        break;
    }
    Fade(std::abs(seconds));
    for (Playhead& head : m_heads) head.Advance(seconds, parameters);

    Playhead& head = m_heads.back();
    const bool isFirstStep = !std::exchange(head.hasStepped, true);
    if (head.state->clip && weight > 0)
        head.state->clip->CollectEvents(head.previousTime, head.time, isFirstStep, events);
}

bool LayerPlayback::Applies(const AnimatorTransition& transition, const AnimatorParameters& parameters) const {
    const Playhead& head = m_heads.back();
    if (transition.from.empty()) {
        if (transition.to == head.state->name && !parameters.UsesTrigger(transition.when)) return false;
    } else if (transition.from != head.state->name) {
        return false;
    }
    return parameters.Meets(transition.when) && (!transition.exitTime || head.HasReached(*transition.exitTime));
}

void LayerPlayback::Fade(float seconds) {
    const float before = m_heads.back().weight;
    const float after = m_fadeSeconds > 0 ? std::min(1.0f, before + seconds / m_fadeSeconds) : 1;
    if (after >= 1) m_heads.erase(m_heads.begin(), m_heads.end() - 1);
    for (Playhead& head : m_heads)
        head.weight = &head == &m_heads.back() ? after : head.weight * (1 - after) / (1 - before);
}

void LayerPlayback::AddTo(PoseMixer& pose) const {
    for (const Playhead& head : m_heads) {
        if (const AnimationClip* clip = head.state->clip.Get()) pose.Add(*clip, clip->Wrap(head.time), head.weight);
    }
    pose.EndLayer(weight);
}

const AnimatorState* LayerPlayback::TakeEnteredState() { return std::exchange(m_entered, nullptr); }

float LayerPlayback::NormalizedTime() const {
    if (m_heads.empty()) return 0;
    const Playhead& head = m_heads.back();
    const auto fraction = static_cast<float>(head.time / head.state->Length());
    return head.state->speed < 0 ? 1 - fraction : fraction;
}

}  // namespace engine
