#include "engine/animation/tween/authored_tween.h"

namespace engine {

DESCRIBE_TYPE(AuthoredTween) {
    FIELD(m_id);
    FIELD(m_duration);
    FIELD(m_delay);
    FIELD(m_ease);
    FIELD(m_easeCurve);
    FIELD(m_loops);
    FIELD(m_loopType);
    FIELD(m_unscaled);
    FIELD(m_playOnEnable);
    FIELD(m_onComplete);
    OPERATION(Play);
    OPERATION(Restart);
    OPERATION(PlayBackwards);
    OPERATION(Pause);
    OPERATION(Rewind);
    OPERATION(PlayById);
    OPERATION(RestartById);
    OPERATION_AS("Kill", [](Self& self) { self.Kill(); });
}

void AuthoredTween::OnEnable() {
    if (m_playOnEnable) Restart();
}

void AuthoredTween::Play() {
    if (m_tween && !m_tween.IsComplete()) {
        m_tween.PlayForwards();
    } else {
        Restart();
    }
}

void AuthoredTween::Restart() {
    if (!m_tween) Begin();
    m_tween.Restart();
}

void AuthoredTween::RestartWithDuration(float seconds) {
    m_duration = seconds;
    m_tween.Rewind();
    m_tween.Kill();
    Restart();
}

void AuthoredTween::PlayById(std::string_view id) {
    for (const auto& tween : GetComponentsInChildren<AuthoredTween>(Inactive::Include)) {
        if (tween && tween->m_id == id) tween->Play();
    }
}

void AuthoredTween::RestartById(std::string_view id) {
    for (const auto& tween : GetComponentsInChildren<AuthoredTween>(Inactive::Include)) {
        if (tween && tween->m_id == id) tween->Restart();
    }
}

void AuthoredTween::Begin() {
    m_tween = CreateTween();
    m_tween.SetEase(m_ease == Ease::Unset ? DefaultEase() : m_ease).SetEase(m_easeCurve);
    m_tween.SetDelay(m_delay).SetLoops(m_loops, m_loopType).SetUnscaled(m_unscaled).SetAutoKill(false);
    m_tween.OnComplete([this] { m_onComplete.Raise(); });
}

}  // namespace engine
