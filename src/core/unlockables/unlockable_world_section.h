#pragma once

#include "core/events/event_conditions.h"
#include "core/unlockables/unlockable.h"

namespace orvex {

/// A door that bars the way into a section of the world.
class ILockedDoor : public Interface {
public:
    virtual void UnlockDoor() = 0;
};

/// The unlockable of a section of the world.
class UnlockableWorldSectionConfig : public Unlockable {
    DECLARE_TYPE(UnlockableWorldSectionConfig, Unlockable);

    GameEventMultiPropertyCondition m_condition;  ///< Records what is meant to open it. Nothing evaluates it.
};

/// A part of the world that opens when it is unlocked: at once, or with a sequence that waits for the player to watch.
class UnlockableWorldSectionBase : public Component {
    DECLARE_TYPE(UnlockableWorldSectionBase, Component);

public:
    virtual void OnUnlocked();

    /// For triggers, as the player comes to where the opening can be watched and leaves again.
    void StartOpenSequenceIfPossible();
    void StartExitSequenceIfPossible();
    bool NeedToSeeASequence() const;

protected:
    EventList<> m_onUnlocked;
    EventList<> m_onLocked;                       ///< At the start.
    EventList<> m_onDisplayOpenStateImmediately;  ///< Unlocked, with no sequence to show.
    EventList<> m_onShowOpenSequence;
    EventList<> m_onShowCloseSequence;
    EventList<> m_onUnlockSequenceSkipped;
    Ref<Unlockable> m_unlockable;  ///< The section's own.
    bool m_playerNeedsToSeeOpenSequence = false;
    bool m_alwaysDoOpenSequence = false;  ///< Every time, not only until it has been seen.

private:
    bool m_ableToStartOpeningSequence = false;
};

/// A section that opens when some other unlockable is unlocked.
class UnlockableWorldSectionUnlockable : public UnlockableWorldSectionBase {
    DECLARE_TYPE(UnlockableWorldSectionUnlockable, UnlockableWorldSectionBase);

public:
    void OnUnlocked() override;

    /// Opens the section, and any door in it, as if the player had earned and watched that.
    void SkipUnlockSequence();
    Ref<Unlockable> UnlockableBeingTracked() const { return m_unlockableBeingTracked; }

private:
    void OnStart() override;

    Ref<Unlockable> m_unlockableBeingTracked;
};

}  // namespace orvex
