#pragma once

#include <string>
#include <string_view>

#include "engine/animation/tween/tween.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace engine {

/// The timing and the controls that tweens written in content share. The tween is made when it is first played, and
/// keeps the start values that it read then until it is killed.
class AuthoredTween : public Component {
    DECLARE_TYPE(AuthoredTween, Component);

public:
    /// Goes on from where it is; one that has completed starts again.
    void Play();
    void Restart();
    /// Restarts with another length of pass, which it then keeps.
    void RestartWithDuration(float seconds);
    void PlayBackwards() { m_tween.PlayBackwards(); }
    void Pause() { m_tween.Pause(); }
    void Rewind() { m_tween.Rewind(); }
    void Kill(bool complete = false) { m_tween.Kill(complete); }

    // These act on every authored tween of this object and its descendants that has the id.
    void PlayById(std::string_view id);
    void RestartById(std::string_view id);

    /// Empty until first played. The completion callback is taken: listen to `OnComplete` instead.
    const Tween& CurrentTween() const { return m_tween; }
    bool IsPlaying() const { return m_tween.IsPlaying(); }
    EventList<>& OnComplete() { return m_onComplete; }

    /// Seconds of one pass.
    virtual float Duration() const { return m_duration; }
    int Loops() const { return m_loops; }
    Ease GetEase() const { return m_ease; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }

protected:
    /// Starts the bare tween; the shared settings are applied afterwards.
    virtual Tween CreateTween() = 0;

    /// What `Ease::Unset` stands for.
    virtual Ease DefaultEase() const { return Ease::Unset; }

private:
    void OnEnable() override;
    void Begin();

    std::string m_id;
    float m_duration = 1;
    float m_delay = 0;
    Ease m_ease = Ease::Unset;
    Curve m_easeCurve;  ///< Replaces the ease when it has keys.
    int m_loops = 1;    ///< -1 for endless.
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_playOnEnable = false;
    EventList<> m_onComplete;
    Tween m_tween;
};

}  // namespace engine
