/*
 * Turns lifecycle events, button clicks and a repeating timer into calls to `Play` and `Stop`.
 * Playing goes through a routine on the runner, which waits out the start delay before it calls
 * the subclass's `PlayInternal`.
 */
#include "audio/triggers/sound_trigger.h"

#include "engine/ui/controls/button.h"

namespace orvex {

DESCRIBE_TYPE(SoundTrigger) {
    FIELD(m_playEvent);
    FIELD(m_stopEvent);
    FIELD(m_destroyObjectOnPlay);
    FIELD(m_ignoreFirst);
    FIELD(m_updatePlayInterval);
    FIELD(m_startDelay);
    OPERATION(Play);
    OPERATION(Stop);
}

void SoundTrigger::OnCreate() {
    // Drawn here so that the first play waits for an interval too.
    if (m_playEvent == Event::Update) m_playIntervalTimer = m_updatePlayInterval.GetRandomValue();
}

void SoundTrigger::OnStart() {
    Handle(Event::Start);
    if (m_playEvent != Event::ButtonClick && m_stopEvent != Event::ButtonClick) return;
    m_button = GetComponent<Button>();
    if (m_button) m_button->OnClick().Subscribe(this, &SoundTrigger::OnButtonClicked);
}

void SoundTrigger::OnFrame() {
    if (m_playEvent != Event::Update) return;
    // The play comes on the frame after the timer has run out: with an interval of 0.25 and frames
    // of 0.1 seconds, that is the fourth frame.
    if (m_playIntervalTimer > 0) {
        m_playIntervalTimer -= Time::Delta();
        return;
    }
    Play();
    m_playIntervalTimer = m_updatePlayInterval.GetRandomValue();
}

void SoundTrigger::OnDestroy() {
    Handle(Event::Destroy);
    if (m_button) m_button->OnClick().Unsubscribe(this, &SoundTrigger::OnButtonClicked);
    m_playRoutine.Stop();
}

void SoundTrigger::Handle(Event event) {
    if (m_playEvent == event) Play();
    if (m_stopEvent == event) Stop();
}

void SoundTrigger::Play() {
    if (m_routineRunner) m_playRoutine = m_routineRunner->StartRoutine(PlayRoutine(this));
}

Routine SoundTrigger::PlayRoutine(Ref<SoundTrigger> self) {
    if (self->m_startDelay > 0) co_await Seconds(self->m_startDelay);
    // Tested after the wait, because the trigger may have been destroyed or disabled during the
    // delay.
    if (!self || !self->IsActiveAndEnabled()) co_return;
    if (!self->m_ignoreFirst || self->m_playCount > 0) self->PlayInternal();
    // Counts the ignored play as well; otherwise `m_ignoreFirst` would suppress every later one.
    ++self->m_playCount;
    if (self->m_destroyObjectOnPlay) Destroy(self->Owner());
}

}  // namespace orvex
