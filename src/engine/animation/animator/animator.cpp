#include "engine/animation/animator/animator.h"

#include <algorithm>
#include <utility>

#include "engine/scene/runtime.h"

namespace engine {
namespace {

template <class Action>
void ForEachClip(const AnimatorController& controller, Action action) {
    for (int index = 0; index < controller.LayerCount(); ++index) {
        for (const AnimatorState& state : controller.Layer(index).states) {
            if (state.clip) action(*state.clip);
        }
    }
}

}  // namespace

DESCRIBE_TYPE(Animator) {
    FIELD(m_controller);
    FIELD(m_speed);
    FIELD(m_unscaled);
    FIELD(m_lookAtBone);
    OPERATION_AS("SetTrigger", [](Self& self, std::string_view name) { self.SetTrigger(name); });
    OPERATION_AS("ResetTrigger", [](Self& self, std::string_view name) { self.ResetTrigger(name); });
    OPERATION_AS("SetBool", [](Self& self, std::string_view name, bool value) { self.SetBool(name, value); });
    OPERATION_AS("SetFloat", [](Self& self, std::string_view name, float value) { self.SetFloat(name, value); });
    OPERATION_AS("Play", [](Self& self, std::string_view state) { self.Play(state); });
    OPERATION(SetSpeed);
    OPERATION(Rebind);
}

void Animator::Check(Faults& faults) const {
    if (m_controller)
        ForEachClip(*m_controller, [&](const AnimationClip& clip) { clip.CheckAgainst(Owner(), faults); });
}

void Animator::SetFloat(AnimatorId id, float value) {
    Prepare();
    m_parameters.Set(id, value);
}

float Animator::GetFloat(AnimatorId id) {
    Prepare();
    return m_parameters.Get(id);
}

bool Animator::Play(AnimatorId state, float normalizedTime) {
    Prepare();
    return std::ranges::any_of(m_layers, [&](LayerPlayback& layer) { return layer.Play(state, 0, normalizedTime); });
}

bool Animator::IsInState(AnimatorId state, int layer) {
    const LayerPlayback* playback = FindLayer(layer);
    return playback && playback->State() && state == playback->State()->name;
}

float Animator::NormalizedTime(int layer) {
    const LayerPlayback* playback = FindLayer(layer);
    return playback ? playback->NormalizedTime() : 0;
}

float Animator::ClipLength(std::string_view name) const {
    const Ref<AnimationClip> clip = m_controller ? m_controller->FindClip(name) : nullptr;
    return clip ? clip->Length() : 0;
}

float Animator::LayerWeight(int layer) {
    const LayerPlayback* playback = FindLayer(layer);
    return playback ? playback->weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerPlayback* playback = FindLayer(layer)) playback->weight = Clamp01(weight);
}

void Animator::Rebind() {
    UndoLookAt();
    m_pose.Unbind();
    m_isBound = false;
    ResetPlayback();
}

void Animator::OnEnable() {
    m_isHeld = false;
    KeepStepping(Stage::Animators);
}

void Animator::OnDisable() {
    m_isHeld = Owner().IsActive();
    if (!m_isHeld) ResetPlayback();
}

/// Other components may call an animator before it is created.
void Animator::Prepare() {
    if (!m_layers.empty() || !m_controller) return;
    m_parameters.Reset(*m_controller);
    for (int index = 0; index < m_controller->LayerCount(); ++index) m_layers.emplace_back(m_controller->Layer(index));
}

LayerPlayback* Animator::FindLayer(int index) {
    Prepare();
    return index >= 0 && index < std::ssize(m_layers) ? &m_layers[index] : nullptr;
}

void Animator::BindClips() {
    if (std::exchange(m_isBound, true)) return;
    ForEachClip(*m_controller, [this](const AnimationClip& clip) { m_pose.Bind(Owner(), clip); });
}

void Animator::ResetPlayback() {
    if (m_controller) m_parameters.Reset(*m_controller);
    for (LayerPlayback& layer : m_layers) layer.Reset();
}

void Animator::Step() {
    // A disabled component is not told when its object is deactivated.
    if (!Owner().IsActive() && std::exchange(m_isHeld, false)) ResetPlayback();
    if (!IsActiveAndEnabled() || !m_controller) return;

    UndoLookAt();
    Prepare();
    BindClips();
    m_dueEvents.clear();
    const float seconds = (m_unscaled ? Time::UnscaledDelta() : Time::Delta()) * m_speed;
    for (LayerPlayback& layer : m_layers) {
        layer.Advance(seconds, m_parameters, m_dueEvents);
        layer.AddTo(m_pose);
    }
    m_pose.Write();
    LookAt();
    RunStateBehaviours();
    for (const ClipEvent* event : m_dueEvents) event->Send(Owner());
}

void Animator::RunStateBehaviours() {
    for (LayerPlayback& layer : m_layers) {
        const AnimatorState* entered = IsActiveAndEnabled() ? layer.TakeEnteredState() : nullptr;
        if (!entered) continue;
        for (const auto& behaviour : entered->behaviours) {
            if (behaviour) Guarded(this, "a state behaviour", [&] { behaviour->OnStateEnter(*this); });
        }
    }
}

void Animator::UndoLookAt() {
    const std::optional<Quat> before = std::exchange(m_boneBeforeLookAt, std::nullopt);
    if (before && m_lookAtBone) m_lookAtBone->SetLocalRotation(*before);
}

void Animator::LookAt() {
    OnLookAtPass.Raise();
    if (!m_lookAtBone || m_lookAtWeight <= 0) return;
    const Vec3 sight = m_lookAtPosition - m_lookAtBone->Position();
    if (Length(sight) <= kTinyLength) return;
    m_boneBeforeLookAt = m_lookAtBone->LocalRotation();
    m_lookAtBone->SetRotation(Slerp(m_lookAtBone->Rotation(), LookRotation(sight, Owner().Up()), m_lookAtWeight));
}

}  // namespace engine
