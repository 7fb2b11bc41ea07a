#pragma once

#include "player/grabbing/object_stash.h"

namespace orvex {

class IHand;
class PadController;

/// The slot on the wrist that holds the pad, and opens it on the settings button or into a hand that reaches for it.
class PadStorageController : public ObjectStash {
    DECLARE_TYPE(PadStorageController, ObjectStash);

public:
    /// Just before the pad leaves the slot.
    static inline PerRun<Event<>> OnPadOpened;
    /// On every request to close, whether or not the pad is held.
    static inline PerRun<Event<>> OnPadClosed;

    static void InvokePadClosed() { OnPadClosed->Raise(); }

    /// Without a hand, into the one that moves the player. A refusal is silent.
    void OpenPad(Ref<IHand> hand = {});
    void ClosePad(bool forceClose);

    /// Takes only the pad, and only without a hand.
    bool Stash(Grabbable& grabbable, Hand* hand) override;
    Ref<Grabbable> Unstash(bool triggeredByHand, Grabbable* grabbable, Hand* hand) override;
    bool CanStash(const Hand* hand) const override;

    bool HandGrabDisabled = false;
    Ref<PadController> m_padController;
    Ref<Grabbable> m_padGrabbable;

private:
    void OnStart() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize();
    Routine OpenCloseInitialize();
    void OnSettingsPressed();
    void OnGameStart();
    void OnGameOver() { m_gameInProgress = false; }
    void OnPadReleased();
    void ReleaseCpuHold();

    bool m_initialized = false;
    bool m_gameInProgress = false;
};

}  // namespace orvex
