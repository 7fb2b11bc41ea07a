#include "world/startup/scene_loader.h"

#include "audio/mixer/audio_mixer_manager.h"
#include "core/config/game_config.h"
#include "core/config/shader_preload.h"
#include "core/saves/objects/first_time_set_up_data.h"
#include "core/saves/objects/game_levels_data.h"
#include "core/saves/objects/world_interaction_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable.h"
#include "engine/physics/physics.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "game/manager/game_manager.h"
#include "platform/high_performance.h"
#include "platform/provider_base.h"
#include "platform/session.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/teleport_location.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/startup/intro.h"
#include "world/startup/shader_preloading_first_time_set_up.h"

namespace orvex {
namespace {

using Platform::ProviderBase;

constexpr float kSecondsPerTitle = 3;
constexpr float kLoadingScreenSeconds = 0.5F;
constexpr float kWarmUpDistance = 10;
constexpr float kDistanceFromDoor = 3.5F;
constexpr glm::ivec2 kBothEyesSize{3664, 1920};
/// Processor seconds a frame may give a preload view. A driver that builds its code for a program on first use takes
/// up to about 11 ms for that one call, which may cross the budget, so little is left to the calls before it.
constexpr double kPreloadSecondsPerFrame = 0.002;

void SetFadeLevel(float level) { Player::Instance->ScreenFade()->SetFadeLevel(level); }

}  // namespace

DESCRIBE_TYPE(SceneLoader::PreloadData) {
    FIELD(m_sceneType);
    FIELD(m_camera).Required();
}

DESCRIBE_TYPE(SceneLoader) {
    FIELD(m_loadingShaderLayerMask);
    FIELD(m_preloadData);
    FIELD(m_renderTimePerPosition);
    FIELD(m_facingDoorTransform).Required();
    FIELD(m_preloadAllScenes);
    FIELD(m_preloadDelayTime);
    FIELD(m_startFadeOutTime);
    FIELD(m_disableOnLoad);
    FIELD(m_enableOnLoad);
    FIELD(m_tutorialTemplate);
    FIELD(m_introTemplate).Required();
    FIELD(m_config);
}

void SceneLoader::OnCreate() {
    Instance = this;
    if (m_config) m_config->Apply();
    ProviderBase::OnPlatformProviderInitialized->Subscribe(this, &Self::LoadScene);
    for (const Ref<Object>& object : m_enableOnLoad) object->SetActive(false);
}

void SceneLoader::OnStart() {
    AudioMixerManager::SetMixerSnapshot_title(this, 0, true);
    if (ProviderBase::IsReady()) LoadScene();
}

void SceneLoader::LoadScene() {
    ProviderBase::OnPlatformProviderInitialized->Unsubscribe(this, &Self::LoadScene);
    if (!std::exchange(m_hasStartedLoading, true)) StartRoutine(LoadSceneRoutine());
}

void SceneLoader::SpawnPlayer(Vec3 position, Quat rotation) {
    Scene& active = Scene::Active();
    Scene::SetActive(*Scene::Loaded().front());
    Instantiate(*GameConfig::Instance()->PlayerTemplate(), position, rotation);
    Scene::SetActive(active);
    Physics::SetAutoSimulation(true);
}

Routine SceneLoader::LoadSceneRoutine() {
    HoldHighPerformance(*this, true);
    SpawnPlayer(Owner().Position(), Quat());
    Player::IncreaseAllBlocks(this);
    AudioMixerManager::Instance()->SetSoundEnabled(this, false);
    // These two listen to the game's events from the moment they are first asked for.
    PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>();
    PlayerDataManager::Instance().Get<WorldInteractionPlayerDataObject>();
    // The board is up before the rig's first frame. The pad, which opens once as a rig starts to set its screen up
    // unless a board is up, would show open on black in that frame, which a headset may go on showing for as long as
    // the next frames take.
    Player::Instance->LocomotionController()->LocomotionTeleport()->Teleport(Owner().Position(), Quat());
    ModalDialogLoading::Instance->Show(ModalDialogLoading::Instance->m_termsLoading, kSecondsPerTitle, true, true);
    ModalDialogLoading::Instance->SetProgress(0);
    co_await NextFrame();

    SceneConfig = GameConfig::Instance()->SceneConfig();
    if (const Ref<ShaderPreload> shaders = GameConfig::Instance()->ShaderPreload()) shaders->WarmUp();
    if (m_preloadAllScenes) co_await PreloadAllScenes();
    co_await GoToStartArea();

    AnnounceLoad();
    // Hosted by the intro, so that it ends with the intro's scene: a session can take the player away meanwhile.
    Intro& intro = Instantiate(*m_introTemplate);
    co_await intro.StartRoutine(intro.Run());
    HandOverControl();
}

Routine SceneLoader::PreloadAllScenes() {
    SceneConfig->Load(SceneType::Manager | SceneType::Main | SceneType::DojoInterior, SceneType::DojoInterior);
    for (; SceneConfig->LoadPercent < 1; co_await NextFrame()) {
        ModalDialogLoading::Instance->SetProgress(SceneConfig->LoadPercent);
    }
    if (SceneConfig->m_useLODs) SceneConfig->ApplyLOD(LODLevel::All);

    auto& versions = PlayerDataManager::Instance().Get<VersionFirstTimeSetUpPlayerDataObject>();
    if (versions.DidCurrentVersionFirstTimeSetUp()) {
        co_await Seconds(m_preloadDelayTime);
    } else {
        co_await PerformFirstTimeSetUp();
        versions.SetDidCurrentVersionFirstTimeSetUp(true);
    }
    if (m_shaderPreloadingFirstTimeSetUp) Destroy(m_shaderPreloadingFirstTimeSetUp->Owner());
}

// The first run of a version

Routine SceneLoader::PerformFirstTimeSetUp() {
    SetFadeLevel(1);
    co_await NextFrame();

    Player::Instance->CameraCullingMask.Lock(this, m_loadingShaderLayerMask);
    Player::Instance->TeleportImmediately(Owner());
    if (const auto warmUp = GameConfig::Instance()->ShaderPreloadingTemplate()) {
        m_shaderPreloadingFirstTimeSetUp =
            Instantiate(*warmUp, Owner().Position() + Owner().Forward() * kWarmUpDistance, Quat());
        co_await ShowLoadingScreenForDuration(kLoadingScreenSeconds, false, false);
        co_await m_shaderPreloadingFirstTimeSetUp->PerformFirstTimeSetUp();
    }
    co_await ShowLoadingScreenForDuration(kLoadingScreenSeconds, false, false);
    co_await RenderPreloadViews();

    Player::Instance->TeleportImmediately(Owner());
    Player::Instance->CameraCullingMask.Release(this);
}

Routine SceneLoader::RenderPreloadViews() {
    const auto offscreen = std::make_unique<RenderTarget>(kBothEyesSize);
    for (const PreloadData& view : m_preloadData) {
        const auto* data = SceneConfig->GetSceneData(view.m_sceneType);
        if (Scene* scene = data ? Scene::Find(data->m_sceneName) : nullptr) Scene::SetActive(*scene);
        // Drawn over the frames of the wait, so that no frame of the loading screen stalls for all of it, while the
        // wait keeps the sequence's frames the same whether or not anything is drawn: a seed then plays the same game.
        const RoutineHandle drawing =
            StartRoutine(Camera::RenderInParts(view.m_camera, offscreen.get(), kPreloadSecondsPerFrame));
        co_await Seconds(m_renderTimePerPosition);
        if (drawing) {
            // Parts slower than the wait: the view is drawn whole at once before its camera goes.
            drawing.Stop();
            if (view.m_camera) view.m_camera->Render(offscreen.get());
        }
        if (view.m_camera) Destroy(view.m_camera->Owner());
    }
}

Routine SceneLoader::ShowLoadingScreenForDuration(float duration, bool showPercent, bool showLogo) {
    Player::Instance->CameraCullingMask.Release(this);
    ModalDialogLoading::Instance->Show(ModalDialogLoading::Instance->m_termsLoading, showPercent, showLogo);
    SetFadeLevel(0);
    co_await Seconds(duration);
    SetFadeLevel(1);
    co_await NextFrame();
    Player::Instance->CameraCullingMask.Lock(this, m_loadingShaderLayerMask);
}

// The start area

Routine SceneLoader::GoToStartArea() {
    StartPlace start = InitTutorial(SceneConfig->m_startArea);
    if (start.area == AreaType::DojoInterior && m_tutorial && m_tutorial->IsComplete())
        start.location = PlaceFacingDoor();
    Player::Instance->Teleport(start.area, {.onTeleport = {this, &Self::CompleteSetup},
                                            .fadeInTime = 0,
                                            .fadeOutTime = 0,
                                            .customLocation = start.location});
    for (; !m_loaded; co_await NextFrame()) {
        if (!m_preloadAllScenes) ModalDialogLoading::Instance->SetProgress(SceneConfig->LoadPercent);
    }
}

SceneLoader::StartPlace SceneLoader::InitTutorial(AreaType defaultAreaType) {
    const StartPlace usual{.area = defaultAreaType};
    if (m_tutorialTemplate) m_tutorial = Instantiate(*m_tutorialTemplate).GetComponent<IStartUpTutorial>();
    if (!m_tutorial) return usual;

    m_tutorial->SetRunOnStart(false);
    m_tutorial->Load();
    if (m_tutorial->IsComplete()) {
        const Ref<Unlockable> blade = m_tutorial->BladeUnlockable();
        if (!m_tutorial->ArcheryUnlockable()->IsUnlocked() && !blade->IsUnlocked()) blade->Unlock();
        return usual;
    }
    const std::optional<StartPlace> step = m_tutorial->CurrentStepPlace();
    if (step) m_tutorial->LocalizeEverything();
    return step.value_or(usual);
}

Ref<Object> SceneLoader::PlaceFacingDoor() {
    const auto door = TeleportLocation::FindTeleportLocation(AreaType::DojoInterior);
    if (!door || !door->m_locationTransform) return nullptr;
    const Object& arrival = *door->m_locationTransform;
    m_facingDoorTransform->SetPose(arrival.TransformPoint(kForward * kDistanceFromDoor),
                                   arrival.Rotation() * AngleAxis(180, kUp));
    return m_facingDoorTransform;
}

void SceneLoader::CompleteSetup() {
    m_loaded = true;
    // Nothing of the start area shows before the intro takes the view over.
    SetFadeLevel(1);
    ModalDialogLoading::Instance->Hide();
    ProviderBase::Instance->SceneLoaded();
    AudioMixerManager::Instance()->FadeAudio(this, true, m_startFadeOutTime);
}

void SceneLoader::AnnounceLoad() {
    for (const Ref<Object>& object : m_disableOnLoad) object->SetActive(false);
    for (const Ref<Object>& object : m_enableOnLoad) object->SetActive(true);
    OnSceneLoadComplete->Raise();
    HoldHighPerformance(*this, false);
    AudioMixerManager::ReleaseSnapshot(this);
}

void SceneLoader::HandOverControl() {
    FinishedIntro = true;
    OnFinishedIntro->Raise();
    Player::DecreaseAllBlocks(this);
    if (m_tutorial) m_tutorial->Run();
    if (ProviderBase::Instance->HasInvite()) SetFadeLevel(1);
    HandleInvite();
    ProviderBase::Instance->OnInviteReceived.Subscribe(this, &Self::HandleInvite);
}

void SceneLoader::SetPlayerIsInOpenWorld(bool isInOpenWorld) {
    const bool isNew = isInOpenWorld && !m_playerIsInOpenWorld;
    m_playerIsInOpenWorld = isInOpenWorld;
    if (isNew && FinishedIntro && ProviderBase::Instance && ProviderBase::Instance->HasInvite()) HandleInvite();
}

Routine SceneLoader::HandInviteRoutine() {
    using Platform::Session;
    if (!ProviderBase::Instance->HasInvite()) co_return;
    if (GameManager::CurrentGame) GameManager::CurrentGame->QuitGame();
    while (!Player::Instance || Player::Instance->IsTeleporting() || Session::IsConnectingOrDisconnecting()) {
        co_await NextFrame();
    }

    // Another invite's routine may have taken it meanwhile.
    const std::optional<Platform::InviteData> invite = ProviderBase::Instance->Invite();
    if (!invite) co_return;
    if (m_playerIsInOpenWorld && invite->m_version == Session::NetworkVersion()) {
        const bool connecting =
            Session::Connect({invite->m_roomName, invite->m_isPublic, invite->m_region, AreaType::SocialHubInterior})
                .has_value();
        if (!connecting) SetFadeLevel(0);
        ProviderBase::Instance->SetInvite(std::nullopt);
        co_return;
    }
    SetFadeLevel(0);
    ModalDialogMultiplayer::Instance->ShowInviteError(m_playerIsInOpenWorld ? "INVITE_ERROR_INCOMPATIBLE_VERSION"
                                                                            : "INVITE_ERROR_TUTORIAL");
}

}  // namespace orvex
