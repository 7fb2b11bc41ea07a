/*
 * Keeps the global dither keyword and the grab listeners in step with one saved setting. Each
 * change of the setting drops the listeners, adds them again if it is on, and sets the keyword to
 * match. While it listens, a grab by another player's hand dithers the object and a release resets
 * it. Objects without a PersonalSpaceInvader are passed over.
 */
#include "multiplayer/comfort/personal_space_protector.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/net/runner.h"
#include "engine/render/render_settings.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"

namespace orvex {

DESCRIBE_TYPE(PersonalSpaceProtector) {}

// Nothing is listened to before this call, which also applies the current setting at once.
void PersonalSpaceProtector::Initialize() {
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(
        this, &PersonalSpaceProtector::OnSettingsChanged);
}

void PersonalSpaceProtector::OnDestroy() {
    StopListeningToGrabs();
    PlayerDataManager::RemoveObjectChangeListener<SettingsPlayerDataObject>(this,
                                                                            &PersonalSpaceProtector::OnSettingsChanged);
    // The keyword is global and would outlast this component, so it is switched off here.
    RenderSettings::Get().globalKeywords.Set(kDitherKeyword, false);
}

void PersonalSpaceProtector::OnSettingsChanged(SettingsPlayerDataObject& settings) {
    const bool protect = settings.DisableSpaceInvaders();
    StopListeningToGrabs();  // So that turning it on twice leaves one listener.
    if (protect) {
        NetworkGrabbable::OnTickGrabAny->Subscribe(this, &PersonalSpaceProtector::HandleTickGrab);
        NetworkGrabbable::OnTickReleaseAny->Subscribe(this, &PersonalSpaceProtector::HandleTickRelease);
    }
    RenderSettings::Get().globalKeywords.Set(kDitherKeyword, protect);
}

void PersonalSpaceProtector::StopListeningToGrabs() {
    // Also runs when nothing was subscribed, as on the first settings change, so removing an
    // absent listener must stay harmless.
    NetworkGrabbable::OnTickGrabAny->Unsubscribe(this, &PersonalSpaceProtector::HandleTickGrab);
    NetworkGrabbable::OnTickReleaseAny->Unsubscribe(this, &PersonalSpaceProtector::HandleTickRelease);
}

void PersonalSpaceProtector::HandleTickGrab(NetworkGrabbable& grabbable, NetworkHand& hand) {
    const Ref<PersonalSpaceInvader> invader = grabbable.GetComponent<PersonalSpaceInvader>();
    if (!invader) return;
    // A client sees its own grab before the host's word that the object is now its own: the hand already says so.
    if (hand.IsSpawned() && hand.InputAuthority() && hand.InputAuthority() == hand.Runner().LocalPlayer()) {
        invader->ResetDither();
    } else {
        // Also taken when the hand has not spawned or has no authority. The object's own authority
        // then decides.
        SetDitherValuesOnInvader(*invader);
    }
}

void PersonalSpaceProtector::HandleTickRelease(NetworkGrabbable& grabbable) {
    if (const Ref<PersonalSpaceInvader> invader = grabbable.GetComponent<PersonalSpaceInvader>()) {
        // Resets whoever held it, since an object lying free belongs to nobody's reach.
        invader->ResetDither();
    }
}

void PersonalSpaceProtector::SetDitherValuesOnInvader(PersonalSpaceInvader& invader) {
    if (invader.IsLocalPlayers()) {
        // Resets rather than skips, because the object may still carry the dither from when
        // another player held it.
        invader.ResetDither();
    } else {
        invader.ChangeDither(true);
    }
}

}  // namespace orvex
