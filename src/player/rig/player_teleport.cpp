/*
 * Moves the player's rig to another area or pose behind a screen fade. Teleport and
 * TeleportWithLODData lead to one routine, which locks the rig, darkens the view, loads the area's
 * scenes, sets the pose, runs the caller's hooks, and then clears the view and releases the locks.
 * m_isTeleporting is set for the length of that run and keeps a second one out.
 * TeleportImmediately makes just the move, without lock or fade.
 */
#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/teleport_location.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "world/startup/scene_config.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

/// Empty when the game was started straight into one scene.
Ref<SceneConfig> CurrentSceneConfig() { return SceneLoader::Instance ? SceneLoader::Instance->SceneConfig : nullptr; }

}  // namespace

void Player::Teleport(AreaType areaType, TeleportOptions options) {
    TeleportWithLODData(areaType, nullptr, std::move(options));
}

void Player::TeleportWithLODData(AreaType areaType, const AreaLODData* lodData, TeleportOptions options) {
    // A request made during a teleport is dropped, not queued, so its hooks never run.
    if (m_isTeleporting) return;
    // The routine outlives this call, so it gets its own copy of the LOD data.
    StartRoutine(
        TeleportRoutine(areaType, lodData ? std::make_shared<AreaLODData>(*lodData) : nullptr, std::move(options)));
}

Routine Player::TeleportRoutine(AreaType areaType, std::shared_ptr<AreaLODData> lodData, TeleportOptions options) {
    // Not `this`, which holds the pointer's lock for as long as both hands are busy.
    const LockOwner teleport = &Owner();

    m_isTeleporting = true;
    IncreaseAllBlocks(teleport);
    OnTeleportStarted->Raise();
    if (options.startSound) options.startSound->Play(AudioManager::Instance(), Owner().Position());
    if (options.fadeInTime > 0) co_await m_screenFade->FadeRoutine(options.fadeInTime, true);

    if (const Ref<SceneConfig> scenes = CurrentSceneConfig()) {
        const auto loading = scenes->Load(areaType, true);
        co_await loading.Done();
        // A failed load is logged and the teleport goes on, so that the view clears and the locks
        // are released.
        if (loading.HasFailed()) Logging::LogError("The area could not be loaded: " + loading.Failure(), this);
    }
    co_await NextFrame();

    options.customLocation ? TeleportImmediately(*options.customLocation) : TeleportImmediately(areaType);
    OnTeleport->Raise();
    options.onTeleport();
    co_await std::move(options.onTeleportRoutine);
    if (!IsAlive()) co_return;  // One of those has replaced the rig.

    if (options.endSound) options.endSound->Play(AudioManager::Instance(), Owner().Position());
    if (const Ref<SceneConfig> scenes = CurrentSceneConfig(); scenes && lodData) scenes->ApplyLOD(*lodData);
    OnTeleportCompleted->Raise();
    // Forced to start fully covered: with no fade in and a fade out of 0.5, the view goes dark at
    // once and clears over half a second.
    if (options.fadeOutTime > 0) co_await m_screenFade->FadeRoutine(options.fadeOutTime, false, {}, true);

    DecreaseAllBlocks(teleport);
    m_isTeleporting = false;
}

void Player::TeleportImmediately(Vec3 position, Quat rotation) {
    if (m_locomotionController) {
        m_locomotionController->m_locomotionTeleport->Teleport(position, rotation);
    } else {
        Owner().SetPose(position, rotation);
    }
    OnTeleportImmediate->Raise();
}

void Player::TeleportImmediately(AreaType areaType) {
    const std::optional<TeleportLocation::Data> location = TeleportLocation::FindTeleportLocation(areaType);
    // Without a location, or a transform in it, the rig stays put and OnTeleportImmediate is not
    // raised.
    if (location && location->m_locationTransform) TeleportImmediately(*location->m_locationTransform);
}

}  // namespace orvex
