/*
 * Adds up frame time to an interval, then plays whichever of the particles and the sound are set.
 */
#include "tutorial/hints/tutorial_reminder.h"

#include "audio/triggers/sound_cue_trigger.h"
#include "engine/particles/particle_system.h"

namespace orvex {

DESCRIBE_TYPE(TutorialReminder) {
    FIELD(m_initialReminderDelay);
    FIELD(m_reminderInterval);
    FIELD(m_instantRemindOnEnable);
    FIELD(m_reminderParticles);
    FIELD(m_reminderSoundCue);
    OPERATION(Remind);
}

void TutorialReminder::OnEnable() {
    // Starting below zero lengthens the first wait alone: a delay of 2 and an interval of 5 make
    // it 7 seconds.
    m_reminderTimer = -m_initialReminderDelay;
    if (m_instantRemindOnEnable) Remind();
    if (m_reminderParticles) m_reminderParticles->Clear();
    StopParticles();
}

void TutorialReminder::OnFrame() {
    m_reminderTimer += Time::Delta();
    if (m_reminderTimer < m_reminderInterval) return;
    Remind();
    // Back to zero without the excess, so one long frame brings a single reminder.
    m_reminderTimer = 0;
}

void TutorialReminder::Remind() {
    if (m_reminderParticles) m_reminderParticles->Play();
    if (m_reminderSoundCue) m_reminderSoundCue->Play();
}

void TutorialReminder::StopParticles() {
    if (m_reminderParticles) m_reminderParticles->Stop();
}

}  // namespace orvex
