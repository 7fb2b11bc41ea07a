#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

class SoundCueTrigger;

/// Draws attention to its place again and again, with particles, a sound or both.
class TutorialReminder : public Component {
    DECLARE_TYPE(TutorialReminder, Component);

public:
    void Remind();
    /// Those that are alive fade out.
    void StopParticles();

private:
    void OnEnable() override;
    void OnFrame() override;

    float m_initialReminderDelay = 0;  ///< Seconds added to the first interval.
    float m_reminderInterval = 5;
    bool m_instantRemindOnEnable = false;  ///< Only heard, not seen.
    Ref<ParticleSystem> m_reminderParticles;
    Ref<SoundCueTrigger> m_reminderSoundCue;

    float m_reminderTimer = 0;
};

}  // namespace orvex
