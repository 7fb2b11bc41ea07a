#pragma once

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace orvex {

/// Plays or stops a sound on an event in the life of its object.
class SoundTrigger : public Component {
    DECLARE_TYPE(SoundTrigger, Component);

public:
    /// `Disable` and `Destroy` can only stop: a trigger that is no longer active plays nothing.
    enum class Event { None, Start, Destroy, ButtonClick, Enable, Disable, Update = 8 };

    /// Plays after the start delay, if the trigger is still active then.
    virtual void Play();
    virtual void Stop() = 0;

protected:
    void OnCreate() override;
    void OnEnable() override { Handle(Event::Enable); }
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override { Handle(Event::Disable); }
    void OnDestroy() override;

    virtual void PlayInternal() = 0;

    /// Hosts the play routine, which thereby outlasts this being disabled. Without one nothing plays.
    Ref<Component> m_routineRunner;

private:
    void Handle(Event event);
    void OnButtonClicked() { Handle(Event::ButtonClick); }
    static Routine PlayRoutine(Ref<SoundTrigger> self);

    Event m_playEvent = Event::None;
    Event m_stopEvent = Event::None;
    bool m_destroyObjectOnPlay = false;
    bool m_ignoreFirst = false;
    RangedFloat m_updatePlayInterval;  ///< Seconds between plays, for `Update`.
    float m_startDelay = 0;

    Ref<Button> m_button;
    int m_playCount = 0;
    RoutineHandle m_playRoutine;
    float m_playIntervalTimer = 0;
};

}  // namespace orvex
