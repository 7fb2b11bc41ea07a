/*
 * Keeps the pad in its slot and decides when it may leave. The settings button and the start-up
 * routine go through OpenPad, which asks Unstash, and that asks CanStash. ClosePad only makes the
 * hand let go: the pad then travels home by itself, and its OnReleaseComplete leads to
 * OnPadReleased, which stashes it. Game events close the pad and keep it shut until the game is
 * over.
 */
#include "ui/pad/device/pad_storage_controller.h"

#include "core/events/flow_events.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "platform/provider_base.h"
#include "player/rig/player.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/pad/device/pad_controller.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/settings/settings_menu.h"

namespace orvex {

using Platform::ProviderBase;

DESCRIBE_TYPE(PadStorageController) {
    type.SetOrder(1);  // The pad and its screen must have started before the slot hides them.
    FIELD(m_padController).Required();
    FIELD(m_padGrabbable).Required();
    OPERATION_AS("OpenPad", [](Self& self) { self.OpenPad(); });
    OPERATION(ClosePad);
}

void PadStorageController::Initialize() {
    // The pad starts out stored, so it is entered in the slot directly and not through Stash.
    GetList(nullptr).push_back(m_padGrabbable);
    m_padGrabbable->m_currentStash = this;
    ProcessNewStashItem(*m_padGrabbable);
    if (m_hideOnStashed) m_padGrabbable->Owner().SetActive(false);

    m_padController->OnReleaseComplete.Subscribe(this, &PadStorageController::OnPadReleased);
    GameEvent::AddEventTypeCallback<GameEventGameSequenceStarted>(this, &PadStorageController::OnGameStart);
    GameEvent::AddEventTypeCallback<GameEventGameStart>(this, &PadStorageController::OnGameStart);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &PadStorageController::OnGameOver);
    // Must be set before the routine starts, because CanStash refuses until then and the routine's
    // OpenPad would do nothing.
    m_initialized = true;
    StartRoutine(OpenCloseInitialize());
}

// Opens the pad once at the start so that its panels can be initialised, waits for them, then puts
// it away. If the opening is refused, the panels are still initialised and ClosePad finds no hand
// to release.
Routine PadStorageController::OpenCloseInitialize() {
    OpenPad();
    // Its own first: a rig that is being replaced still has a screen too.
    Ref<PadUIController> screen = m_padController->m_padUIController;
    if (!screen) screen = FindComponent<PadUIController>();
    if (screen) co_await screen->InitAndOpenAllPanels();
    ClosePad(false);
}

void PadStorageController::OnEnable() {
    if (!Player::Instance) return;
    for (const HandSide side : {HandSide::Left, HandSide::Right}) {
        Player::Instance->HandOn(side)->Controller()->ButtonSettings.OnShortPress.Subscribe(
            this, &PadStorageController::OnSettingsPressed);
    }
}

void PadStorageController::OnDisable() {
    // Done before the check for a player, so a disabled slot gives up its hold on the CPU mode
    // even when the player is gone.
    ReleaseCpuHold();
    if (!Player::Instance) return;
    for (const HandSide side : {HandSide::Left, HandSide::Right}) {
        Player::Instance->HandOn(side)->Controller()->ButtonSettings.OnShortPress.UnsubscribeAll(this);
    }
}

void PadStorageController::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventGameSequenceStarted>(this, &PadStorageController::OnGameStart);
    GameEvent::RemoveEventTypeCallback<GameEventGameStart>(this, &PadStorageController::OnGameStart);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &PadStorageController::OnGameOver);
}

void PadStorageController::OpenPad(Ref<IHand> hand) {
    if (!hand) {
        const bool flipped = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().FlipMovementHands();
        hand = Player::Instance->HandOn(flipped ? HandSide::Right : HandSide::Left);
    }
    // The hand is emptied before the pad is taken out. The other way round, a hand that will not
    // let go would leave the pad outside its slot with nobody holding it.
    if (!hand->IsFree() && !hand->ReleaseCurrentlyGrabbedObject(false)) return;
    const Ref<Grabbable> pad = Unstash(false, nullptr, nullptr);
    if (!pad) return;
    // Taken only once the pad is really out, so a refused opening leaves no hold behind. ClosePad
    // and OnDisable release it.
    if (ProviderBase::Instance) {
        ProviderBase::Instance->HighPerformanceModeCPU.Lock(this, ProviderBase::HighPerformanceType::High);
    }
    hand->ForceGrab(*pad);
}

void PadStorageController::ClosePad(bool forceClose) {
    // Raised before the release, so listeners run while the pad may still be in the hand.
    InvokePadClosed();
    if (const Ref<IHand> hand = m_padGrabbable->CurrentHand()) hand->ReleaseCurrentlyGrabbedObject(forceClose);
    ReleaseCpuHold();
}

void PadStorageController::ReleaseCpuHold() {
    if (ProviderBase::Instance) ProviderBase::Instance->HighPerformanceModeCPU.Release(this);
}

bool PadStorageController::Stash(Grabbable& grabbable, Hand* hand) {
    // A hand can never put the pad in directly. It returns only through OnPadReleased, after its
    // move home.
    return !hand && m_padGrabbable == &grabbable && ObjectStash::Stash(grabbable, nullptr);
}

Ref<Grabbable> PadStorageController::Unstash(bool triggeredByHand, Grabbable* grabbable, Hand* hand) {
    // HandGrabDisabled stops only a reaching hand, while the conditions of CanStash hold for the
    // button too. Both come before the event, so a refusal raises nothing.
    if ((triggeredByHand && HandGrabDisabled) || !CanStash(hand)) return nullptr;
    OnPadOpened->Raise();
    return ObjectStash::Unstash(triggeredByHand, grabbable, hand);
}

bool PadStorageController::CanStash(const Hand* hand) const {
    // A teleporting hand grabs nothing, which would leave the pad out of its slot and out of reach.
    const bool isTeleporting = Player::Instance && Player::Instance->IsTeleporting();
    return ObjectStash::CanStash(hand) && m_initialized && !m_gameInProgress && !isTeleporting &&
           !SettingsMenu::IsShowing() && !ModalDialog::Current;
}

void PadStorageController::OnSettingsPressed() {
    if (m_gameInProgress) return;
    const GrabbableState state = m_padGrabbable->CurrentState();
    if (state == GrabbableState::Resting) {
        // Called without a hand, so the pad goes to the left one, or to the right if the movement
        // hands are flipped.
        OpenPad();
    } else if (state == GrabbableState::Grabbed && m_padGrabbable->CanBeReleased) {
        ClosePad(false);
    }
}

void PadStorageController::OnGameStart() {
    // Forced, unlike the settings button, which respects CanBeReleased. Two game events lead here,
    // and the second closes the pad only if it is held.
    if (m_padGrabbable->CurrentState() == GrabbableState::Grabbed) ClosePad(true);
    m_gameInProgress = true;
}

void PadStorageController::OnPadReleased() { Stash(*m_padGrabbable, nullptr); }

}  // namespace orvex
