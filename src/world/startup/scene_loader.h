#pragma once

#include "world/startup/scene_config.h"
#include "world/startup/start_up_tutorial.h"

namespace engine {
class Camera;
}

namespace orvex {

class GameConfig;
class Intro;
class ShaderPreloadingFirstTimeSetUp;

/// Takes the game from its first scene to the player standing in the hub, free to move: the rig, the scenes, the
/// warm-up, the intro, and then any invite.
class SceneLoader : public Component {
    DECLARE_TYPE(SceneLoader, Component);

public:
    /// A view that the first run of a version draws once, unseen.
    struct PreloadData {
        DECLARE_RECORD(PreloadData);

        SceneType m_sceneType = SceneType::Main;  ///< Active while it is drawn.
        Ref<Camera> m_camera;
    };

    static inline PerRun<Ref<SceneLoader>> Instance;
    // Each is raised once. Whoever comes later reads `FinishedInitialLoad` or `FinishedIntro`.
    static inline PerRun<Event<>> OnSceneLoadComplete;
    static inline PerRun<Event<>> OnFinishedIntro;

    /// Makes a rig in the first scene, which is never unloaded.
    static void SpawnPlayer(Vec3 position, Quat rotation);

    bool FinishedInitialLoad() const { return m_loaded; }
    void SetFinishedInitialLoad(bool loaded) { m_loaded = loaded; }

    Ref<orvex::SceneConfig> SceneConfig;
    bool FinishedIntro = false;
    bool m_playerIsInOpenWorld = false;  ///< Until then invites are refused. The tutorial sets it.

    /// An invite refused until now, while the first lessons ran, is followed once the player reaches the open world.
    void SetPlayerIsInOpenWorld(bool isInOpenWorld);

private:
    using StartPlace = IStartUpTutorial::StepPlace;

    void OnCreate() override;
    void OnStart() override;

    void LoadScene();
    Routine LoadSceneRoutine();
    Routine PreloadAllScenes();
    Routine PerformFirstTimeSetUp();
    Routine RenderPreloadViews();
    Routine ShowLoadingScreenForDuration(float duration, bool showPercent, bool showLogo);
    Routine GoToStartArea();
    StartPlace InitTutorial(AreaType defaultAreaType);
    Ref<Object> PlaceFacingDoor();
    void CompleteSetup();
    void AnnounceLoad();
    void HandOverControl();
    void HandleInvite() { StartRoutine(HandInviteRoutine()); }
    Routine HandInviteRoutine();

    LayerMask m_loadingShaderLayerMask;
    std::vector<PreloadData> m_preloadData;
    float m_renderTimePerPosition = 1;
    Ref<Object> m_facingDoorTransform;
    bool m_preloadAllScenes = true;
    float m_preloadDelayTime = 1;
    float m_startFadeOutTime = 1;  ///< Seconds in which the sound returns.
    std::vector<Ref<Object>> m_disableOnLoad;
    std::vector<Ref<Object>> m_enableOnLoad;
    Ref<Object> m_tutorialTemplate;  ///< Optional.
    Ref<Intro> m_introTemplate;
    Ref<GameConfig> m_config;  ///< Optional.

    bool m_hasStartedLoading = false;
    bool m_loaded = false;
    Ref<IStartUpTutorial> m_tutorial;
    Ref<ShaderPreloadingFirstTimeSetUp> m_shaderPreloadingFirstTimeSetUp;
};

}  // namespace orvex
