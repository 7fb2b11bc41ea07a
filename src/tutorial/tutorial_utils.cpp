/*
 * Offers one-call actions on the player's bracelets and pad, the current step and missions, and
 * supplies the next lesson's title to localised texts. Most of them reach their target through a
 * shared instance such as Player::Instance and keep no state of their own. The pad actions work on
 * the same player's pad, its storage and its hologram.
 */
#include "tutorial/tutorial_utils.h"

#include "engine/render/assets/material.h"
#include "engine/text/localize.h"
#include "progression/missions/mission.h"
#include "tutorial/hands.h"
#include "tutorial/pad/tutorial_grabbable_mission.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"
#include "ui/pad/device/pad_controller.h"
#include "ui/pad/device/pad_storage_controller.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

// The player, the hand and its bracelet must all exist by the time this is called, since each is
// dereferenced unchecked.
Object& BraceletOn(HandSide side) { return *Player::Instance->HandOn(side)->Bracelet(); }

PadController& Pad() { return *Player::Instance->m_pad.As<PadController>(); }

}  // namespace

DESCRIBE_TYPE(TutorialUtils) {
    FIELD(m_videoMaterial);
    OPERATION(ChangeVideoMaterialIndex);
    OPERATION(DestroySceneObject);
    OPERATION(ShowPlayerBraceletLeft);
    OPERATION(ShowPlayerBraceletRight);
    OPERATION(SpawnPlayerBraceletEffectLeft);
    OPERATION(SpawnPlayerBraceletEffectRight);
    OPERATION(PlayerPadActive);
    OPERATION(OpenPad);
    OPERATION(ClosePad);
    OPERATION(CreatePadGrabbableCallback);
    OPERATION(CompleteCurrentStep);
    OPERATION(ActivateMission);
    OPERATION(HasEnteredOpenWorld);
}

std::optional<std::string> TutorialUtils::GetParameterValue(std::string_view name) const {
    if (name != "NEXT_LESSON") return std::nullopt;
    // A step's board bears the lesson's title.
    const Ref<Tutorial> tutorial = GetComponent<Tutorial>();
    const Ref<TutorialStep> step = tutorial ? tutorial->CurrentStep() : nullptr;
    // Every link of this chain may be missing: no tutorial on this object, no current step, no
    // "Title" below the step, or no Localize on it. Each passes null on to the next, and the
    // single test at the end turns them all into no value.
    const Object* title = step ? step->Owner().FindDescendant("Title") : nullptr;
    const Ref<Localize> term = title ? title->GetComponent<Localize>() : nullptr;
    if (!term || term->Term().empty()) return std::nullopt;
    return Localisation::Translate(term->Term());
}

void TutorialUtils::ChangeVideoMaterialIndex(int index) {
    if (m_videoMaterial) m_videoMaterial->SetInt("_TileIndex", index);
}

void TutorialUtils::ShowPlayerBraceletLeft(bool active) { BraceletOn(HandSide::Left).SetActive(active); }

void TutorialUtils::ShowPlayerBraceletRight(bool active) { BraceletOn(HandSide::Right).SetActive(active); }

void TutorialUtils::SpawnPlayerBraceletEffectLeft(Object& spawnEffect) {
    Instantiate(spawnEffect, BraceletOn(HandSide::Left).Position(), Quat());
}

void TutorialUtils::SpawnPlayerBraceletEffectRight(Object& spawnEffect) {
    Instantiate(spawnEffect, BraceletOn(HandSide::Right).Position(), Quat());
}

void TutorialUtils::PlayerPadActive(bool active) {
    Player::Instance->m_padStorage->Owner().SetActive(active);
    FeatureLock& block = Player::Instance->m_padHologram->m_disableHologram;
    // The lock is taken and released in this component's name, so the component that withheld the
    // hologram is the one that has to give it back.
    active ? block.Release(this) : block.Lock(this);
}

void TutorialUtils::OpenPad(Object& spawnEffect) {
    // Only the first hand found holding something is used. If both hold an object, the other one
    // keeps its own, because the return ends the loop.
    for (const Ref<IHand>& hand : BothHands()) {
        const Ref<Grabbable> held = hand->CurrentGrabbedObject();
        if (!held) continue;
        // Moved while still to be activated, so the effect appears at the hand and not where it
        // last stood.
        spawnEffect.SetPosition(hand->Transform().Position());
        spawnEffect.SetActive(true);
        // Destroyed before the pad opens, since the pad is opened for this same hand.
        held->Destroy();
        return Pad().Open(*hand);
    }
}

void TutorialUtils::ClosePad() { Player::Instance->m_padStorage.As<PadStorageController>()->ClosePad(false); }

void TutorialUtils::CreatePadGrabbableCallback(Mission& mission) {
    // Each call adds another component to the pad's object. The mission is assigned only after the
    // component has been added, so its creation cannot count on having one.
    Pad().Owner().AddComponent<TutorialGrabbableMission>().m_mission = mission;
}

void TutorialUtils::CompleteCurrentStep() {
    // Only sets the flag. The step's Complete, with its report and its events, is left to the
    // Tutorial, and with no current step nothing happens.
    if (Tutorial::Instance && Tutorial::Instance->CurrentStep()) Tutorial::Instance->CurrentStep()->MarkComplete();
}

void TutorialUtils::ActivateMission(Mission& mission) { mission.SetActive(true); }

void TutorialUtils::HasEnteredOpenWorld(bool on) { SceneLoader::Instance->SetPlayerIsInOpenWorld(on); }

}  // namespace orvex
