/*
 * Shows or hides the ghost of the pad and puts it on the side that the settings ask for. Whoever
 * holds a lock on m_disableHologram hides it: the pad while it is out, and this component from a
 * game's countdown to its end. Each change of the lock reaches HologramActive, which also tells
 * the storage slot whether a hand may take the pad.
 */
#include "ui/pad/device/pad_hologram.h"

#include "core/events/flow_events.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "ui/pad/device/pad_storage_controller.h"

namespace orvex {

DESCRIBE_TYPE(PadHologram) {
    FIELD(m_leftSideParent);
    FIELD(m_leftSidePosition);
    FIELD(m_leftSideRotation);
    FIELD(m_rightSideParent);
    FIELD(m_rightSidePosition);
    FIELD(m_rightSideRotation);
    FIELD(m_hologramObject);
    FIELD(m_padStorageController);
}

void PadHologram::OnCreate() { m_disableHologram.m_onChange.Subscribe(this, &PadHologram::HologramActive); }

void PadHologram::OnStart() {
    GameEvent::AddEventTypeCallback<GameEventGameCountdownStarted>(this, &PadHologram::OnCountdownStarted);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &PadHologram::OnGameOver);
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(
        this, &PadHologram::OnSettingsChanged);
}

void PadHologram::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventGameCountdownStarted>(this, &PadHologram::OnCountdownStarted);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &PadHologram::OnGameOver);
}

void PadHologram::OnSettingsChanged(const SettingsPlayerDataObject& settings) { Apply(settings.FlipMovementHands()); }

void PadHologram::Apply(bool flipHands) {
    const Ref<Object>& parent = flipHands ? m_rightSideParent : m_leftSideParent;
    if (parent && parent != Owner().Parent()) Owner().SetParent(parent, Keep::LocalPose);
    // This pose is local to the parent, so it is set after the parent has changed. It is also
    // written when the parent stays the same.
    Owner().SetLocalPose(flipHands ? m_rightSidePosition : m_leftSidePosition,
                         FromEuler(flipHands ? m_rightSideRotation : m_leftSideRotation));
}

void PadHologram::HologramActive(bool disabled) {
    if (!m_hologramObject) return;
    // This refuses only a hand that reaches for the slot. The settings button opens the pad
    // without that check. Without a hologram object the slot's flag is left alone too.
    if (m_padStorageController) m_padStorageController->HandGrabDisabled = disabled;
    m_hologramObject->SetActive(!disabled);
}

}  // namespace orvex
