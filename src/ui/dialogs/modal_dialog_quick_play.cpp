/*
 * Greets the player with fruit on entry to the quick-play area and clears the way to the area that
 * is picked. Entering the area or calling Show gathers the world sections, plays the fruit in
 * group by group and activates the dialog. A pulled fruit then moves the tutorial along, skips
 * matching door sequences and plays the fruit out. The section list from the last showing is what
 * the door step works on, so a pull before any showing skips no doors.
 */
#include "ui/dialogs/modal_dialog_quick_play.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable.h"
#include "core/unlockables/unlockable_world_section.h"
#include "engine/animation/clips/clip_player.h"
#include "player/rig/player.h"
#include "ui/dialogs/skippable_tutorial.h"
#include "world/areas/area_manager.h"
#include "world/portals/ring_fruit_teleporter.h"

namespace orvex {
namespace {

// Each number goes to MoveAheadToStep together with a step id of the same branch, so the two must
// be chosen by the same test.
constexpr int kArcheryBranch = 1;
constexpr int kBladeBranch = 2;

}  // namespace

DESCRIBE_TYPE(ModalDialogQuickPlay::RingFruitAnimGroup) {
    FIELD(m_anims);
    FIELD(m_appearSound);
    FIELD(m_disappearSound);
    FIELD(m_appearDelay);
    FIELD(m_disappearDelay);
}

DESCRIBE_TYPE(ModalDialogQuickPlay) {
    FIELD(m_archeryGameMode).Required();
    FIELD(m_bladeGameMode).Required();
    FIELD(m_archeryLastStepId);
    FIELD(m_bladeLastStepId);
    FIELD(m_bladeStepId);
    FIELD(m_archeryStepId);
    FIELD(m_fruitAnimGroups);
    OPERATION(Show);
}

void ModalDialogQuickPlay::OnStart() {
    AreaManager::OnAreaEntered->Subscribe(this, &Self::OnAreaEntered);
    RingFruitTeleporter::OnAnyFruitPulled->Subscribe(this, &Self::OnFruitSelected);
    // The hidden panel has made them all inactive by now; their own switches say which are on offer.
    m_teleporters = GetComponentsInChildren<RingFruitTeleporter>(Inactive::Include);
    // The list is settled once, at the start. A fruit whose own switch is turned on later gets no
    // OnDialogShown call.
    std::erase_if(m_teleporters, [](const Ref<RingFruitTeleporter>& fruit) { return !fruit->Owner().IsActiveSelf(); });
}

void ModalDialogQuickPlay::OnAreaEntered(AreaType area) {
    if (area == AreaType::QuickPlay) ShowInternal();
}

void ModalDialogQuickPlay::ShowInternal() {
    for (const Ref<RingFruitTeleporter>& teleporter : m_teleporters) teleporter->OnDialogShown();
    m_unlockableWorldSectionUnlockable = FindComponents<UnlockableWorldSectionUnlockable>(Inactive::Include);
    StartRoutine(AnimateGroups(true));
    SetActive(true);
    Player::Instance->GrabBlock.Release(this);
}

// Runs through the groups in list order, and the waits add up: with appear delays of 0.5 and 0.2,
// the second group starts 0.7 real seconds after the call.
Routine ModalDialogQuickPlay::AnimateGroups(bool appear) {
    for (const RingFruitAnimGroup& group : m_fruitAnimGroups) {
        co_await RealSeconds(appear ? group.m_appearDelay : group.m_disappearDelay);
        const Ref<ISound>& sound = appear ? group.m_appearSound : group.m_disappearSound;
        if (sound) sound->Play(AudioManager::Instance(), Owner().Position());
        for (const Ref<ClipPlayer>& animation : group.m_anims) {
            animation->Play(appear ? "QuickPlayFruitAppear" : "QuickPlayFruitDisappear");
        }
    }
}

void ModalDialogQuickPlay::OnFruitSelected(RingFruitTeleporter& teleporter) {
    SkipTutorialStepsIfNeeded(teleporter.m_areaType);
    SkipDoorUnlocksIfNeeded(teleporter.m_areaType);
    // An appear sequence may still be waiting on a delay. Left running, it would play later groups
    // in again while the new routine plays them out.
    StopAllRoutines();
    StartRoutine(AnimateGroups(false));
}

// Which game mode is unlocked tells which branch the player took. Without a tutorial, or once it
// is completed, nothing happens.
void ModalDialogQuickPlay::SkipTutorialStepsIfNeeded(AreaType area) {
    const Ref<ISkippableTutorial> tutorial = ISkippableTutorial::Instance;
    if (!tutorial || PlayerDataManager::Instance().Get<TutorialPlayerDataObject>().HasCompleted()) return;
    const bool archery = m_archeryGameMode->IsUnlocked();
    const bool blade = m_bladeGameMode->IsUnlocked();
    // This does not stop the method: with both unlocked, moveAhead tests archery first and so
    // takes that branch.
    if (archery && blade) Logging::LogError("both game mode are unlocked when Tutorial is not complete");

    const auto reportUnknown = [&] {
        Logging::LogError(
            fmt::format("not recognizing case with area type {0} for quick play and archery: {1}|blade: {2}",
                        EnumName(area), archery ? "True" : "False", blade ? "True" : "False"));
    };
    const auto moveAhead = [&](const std::string& archeryStep, const std::string& bladeStep) {
        // With no branch taken there is no step to go to, so the tutorial stays where it is.
        if (!archery && !blade) return reportUnknown();
        tutorial->MoveAheadToStep(archery ? archeryStep : bladeStep, archery ? kArcheryBranch : kBladeBranch);
    };
    // The area decides how far each branch moves. For BambooGarden with only the blade mode
    // unlocked, the call is MoveAheadToStep(m_bladeStepId, 2); for ArcheryInfinite with archery
    // unlocked, it is MoveAheadToStep(m_archeryLastStepId, 1).
    switch (area) {
        case AreaType::Dojo:
        case AreaType::DojoEntrance: break;
        case AreaType::ArcheryArea:
        case AreaType::BladesArea: tutorial->CompleteTutorialEarly(); break;
        case AreaType::SocialHubExterior:
        case AreaType::Arcade:
        case AreaType::Zen:
        case AreaType::SocialHubExteriorExit: moveAhead(m_archeryStepId, m_bladeLastStepId); break;
        case AreaType::BambooGarden: moveAhead(m_archeryStepId, m_bladeStepId); break;
        case AreaType::ArcheryInfinite: moveAhead(m_archeryLastStepId, m_bladeStepId); break;
        default: reportUnknown();
    }
}

void ModalDialogQuickPlay::SkipDoorUnlocksIfNeeded(AreaType area) {
    if (area != AreaType::BladesArea && area != AreaType::ArcheryArea) return;
    const Ref<Unlockable>& mode = area == AreaType::BladesArea ? m_bladeGameMode : m_archeryGameMode;
    // Sections that track another unlockable keep their sequence, and empty references are passed
    // over.
    for (const auto& section : m_unlockableWorldSectionUnlockable) {
        if (section && section->UnlockableBeingTracked() == mode) section->SkipUnlockSequence();
    }
}

}  // namespace orvex
