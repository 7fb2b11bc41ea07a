/*
 * Runs the start-up from the loading board through the intro to a player who is free in the
 * garden, and checks the ways it can differ: a first or a later run, an intro cut short, a head
 * away from the middle, a tutorial, an invite, a missing scene. A test either launches the whole
 * start or loads a few objects from JSON, then waits for a state with StepUntil. CountingFlow,
 * TestTutorial and Witness stand in for parts of the game and record what reaches them.
 * ExpectFreeInTheGarden is the end state that several tests share.
 */
#include "support/game/start_up_test.h"

#include "core/config/game_config.h"
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/objects/first_time_set_up_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable.h"
#include "engine/content/scene_loading.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/window/display.h"
#include "engine/text/text_graphic.h"
#include "player/grabbing/grabbable.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "support/expected_errors.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "ui/pad/device/pad_storage_controller.h"
#include "world/areas/area_manager.h"
#include "world/startup/intro.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

using Platform::InviteData;
using Platform::ProviderBase;

// Makes itself the session flow on construction and keeps the rooms asked for in order, so a test
// sees repeats as well as names. Each request has to name a room, since Connect reads the name
// without asking whether there is one. With isBusy set it acts as a flow that is still connecting.
struct CountingFlow : Entity, Platform::ISessionFlow {
    CountingFlow() { Platform::Session::Flow = this; }
    bool IsConnectingOrDisconnecting() const override { return isBusy; }
    std::string Connect(const Platform::ConnectRequest& request) override {
        return rooms.emplace_back(*request.roomName);
    }
    void Disconnect(AreaType /*area*/) override {}

    bool isBusy = false;
    std::vector<std::string> rooms;
};

// A tutorial whose state comes from a test's JSON. Run renames the owner, which is how a test can
// tell that the tutorial was run and find it afterwards.
class TestTutorial : public Component, public IStartUpTutorial {
    DECLARE_TYPE(TestTutorial, Component, IStartUpTutorial);

public:
    void SetRunOnStart(bool /*runOnStart*/) override {}
    void Load() override {}
    bool IsComplete() const override { return m_isComplete; }
    // The step lies at the owner itself, so a test chooses the tutorial's starting place by
    // placing the object.
    std::optional<StepPlace> CurrentStepPlace() const override { return StepPlace{AreaType::Dojo, &Owner()}; }
    void LocalizeEverything() override {}
    void Run() override { Owner().SetName("RunningTutorial"); }
    Ref<Unlockable> ArcheryUnlockable() const override { return m_bow; }
    Ref<Unlockable> BladeUnlockable() const override { return m_blade; }

    bool m_isComplete = false;
    Ref<Unlockable> m_bow;
    Ref<Unlockable> m_blade;
};

// These names are the keys that the JSON of a test uses to fill the fields.
DESCRIBE_TYPE(TestTutorial) {
    FIELD(m_isComplete);
    FIELD(m_bow);
    FIELD(m_blade);
}

/// Remembers when it was seen from where, and which scene was active then.
class Witness : public Renderer {
    DECLARE_TYPE(Witness, Renderer);

public:
    struct Sighting {
        double time = 0;
        Vec3 from;
        std::string activeScene;
    };

    // The view's position later tells which camera drew the object. The scene's name is copied
    // into a string, so it can still be read after another scene has become active.
    void Draw(DrawList& list) override {
        sightings.push_back({Time::Now(), list.View().position, std::string(Scene::Active().Name())});
        list.AddMesh(*m_mesh, 0, SharedMaterial(), Owner().LocalToWorld());
    }
    Bounds WorldBounds() const override { return {Owner().Position(), kOne}; }

    Ref<Mesh> m_mesh;
    std::vector<Sighting> sightings;
};

DESCRIBE_TYPE(Witness) { FIELD(m_mesh); }

// The state that a finished start-up must leave behind. It is also checked after invites and area
// teleports, so whatever takes one of these locks, changes the camera's mask or darkens the view
// on the way has to undo it.
void ExpectFreeInTheGarden() {
    const Player& player = *Player::Instance;
    for (const FeatureLock* lock : {&player.SaveDataBlock, &player.GrabBlock, &player.LocomotionBlock,
                                    &player.UIInteractionBlock, &player.SnapTurnBlock, &player.SettingsButtonBlock}) {
        EXPECT_FALSE(lock->IsLocked()) << lock->ToString();
    }
    EXPECT_EQ(player.Camera()->CullingMask(), player.DefaultCameraCullingMask);
    EXPECT_EQ(player.ScreenFade()->CurrentAlpha(), 0);
    // Inactive ones are counted too, so a second fade left behind is caught even when it is
    // switched off.
    EXPECT_EQ(FindComponents<ScreenFade>(Inactive::Include).size(), 1);
    EXPECT_FALSE(ProviderBase::Instance->HighPerformanceModeGPU.IsLocked());
    EXPECT_FALSE(ModalDialog::Current);
    EXPECT_EQ(Scene::Active().Name(), "main");
    EXPECT_EQ(AreaManager::Instance->CurrentArea(), AreaType::Dojo);
}

// The clock tells the two runs apart: the first passes 40 seconds with the film, while the second,
// in a new runtime, is done in under 12.
TEST_F(StartUpTest, ANewPlayerSeesTheFilmOnceAndCanThenTeleportAboutTheGarden) {
    std::string order;
    // Both events write to one string, so a single comparison checks their order and that each
    // came once. The subscriptions come before Launch so that neither is missed.
    SceneLoader::OnSceneLoadComplete->Subscribe(&listener, [&order] { order += "loaded "; });
    SceneLoader::OnFinishedIntro->Subscribe(&listener, [&order] { order += "finished"; });
    Launch();
    // Current is tested for null first, since a null Current would equal the Instance of a dialog
    // that does not exist yet.
    ASSERT_TRUE(
        StepUntil([] { return ModalDialog::Current && ModalDialog::Current == ModalDialogLoading::Instance.Get(); }));
    ProviderBase::OnPlatformProviderInitialized->Raise();
    PlayThroughIntro();
    EXPECT_EQ(order, "loaded finished");
    EXPECT_GT(Time::Now(), 40);
    ExpectFreeInTheGarden();

    // Holding the stick forward aims a teleport and letting it go takes it; the second afterwards
    // lets the move end.
    headset->Controller(ControllerSide::Left).stick = {0, 1};
    Step(10);
    headset->Controller(ControllerSide::Left).stick = {0, 0};
    StepSeconds(1);
    EXPECT_GT(Player::Instance->HeadPosition().z, -201);

    StartRuntime();
    Launch();
    PlayThroughIntro();
    EXPECT_LT(Time::Now(), 12);
    ExpectFreeInTheGarden();
}

// The intro's object goes while it waits for input, so it never reaches its normal end. The
// settings button, locomotion and the camera's mask must come back to the player all the same.
TEST_F(StartUpTest, AnIntroThatGoesBeforeItsEndHandsThePlayerOver) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return FindComponent<Intro>() && FindComponent<Intro>()->IsWaitingForInput(); }));
    // As when a session takes the player away during the intro, and the intro's scene goes.
    Destroy(Find<Intro>().Owner());
    Step(2);
    // The press that the intro was waiting for comes only after it has gone.
    headset->Press(ControllerSide::Right, ControllerButton::Trigger);
    Step(2);
    headset->Release(ControllerSide::Right, ControllerButton::Trigger);
    Step(2);
    EXPECT_TRUE(SceneLoader::Instance->FinishedIntro);
    const Player& player = *Player::Instance;
    EXPECT_FALSE(player.SettingsButtonBlock.IsLocked()) << player.SettingsButtonBlock.ToString();
    EXPECT_FALSE(player.LocomotionBlock.IsLocked()) << player.LocomotionBlock.ToString();
    EXPECT_EQ(player.Camera()->CullingMask(), player.DefaultCameraCullingMask);
}

// Where an intro's text stands, seen from the head: how far ahead it is on the floor's plane, and how far to the side.
struct Sight {
    float ahead = 0;
    float aside = 0;
};
// Both directions are laid flat on the floor first, so the head's height and tilt do not count.
// With a facing of (0, 0, 1) and a text 3 in front and 4 to the right, `ahead` is 3 and `aside` is
// 4. `aside` is a length and does not tell left from right. The head must not look straight up or
// down, as the flat facing would then have no direction.
Sight SightOf(const Object& shown) {
    const Player& player = *Player::Instance;
    const Vec3 facing = Normalized(ProjectOnPlane(player.Facing(), kUp));
    const Vec3 toShown = ProjectOnPlane(shown.Position() - player.HeadPosition(), kUp);
    return {Dot(toShown, facing), Length(toShown - facing * Dot(toShown, facing))};
}

TEST_F(StartUpTest, TheIntroStandsBeforeAHeadThatIsAwayFromTheMiddleOfThePlayArea) {
    Launch();
    // The head is both off the middle and turned, so a text placed from the rig's origin or along
    // its forward axis would miss the expected place.
    headset->Head() = {{0.9F, 1.6F, -0.8F}, FromEuler(0, 50, 0)};
    ASSERT_TRUE(StepUntil([] { return FindComponent<Intro>() && FindComponent<Intro>()->IsWaitingForInput(); }));
    const Object& intro = Find<Intro>().Owner();
    const Sight prompt = SightOf(*intro.FindDescendant("Prompt"));
    EXPECT_NEAR(prompt.ahead, 4, 0.01F);
    EXPECT_NEAR(prompt.aside, 0, 0.01F);

    // The player steps aside and turns before going on: the film's words are laid out for the new place.
    headset->Head() = {{-0.6F, 1.6F, 0.5F}, FromEuler(0, -30, 0)};
    Step(2);
    headset->Press(ControllerSide::Right, ControllerButton::Trigger);
    Step(2);
    headset->Release(ControllerSide::Right, ControllerButton::Trigger);
    StepSeconds(3);
    const Sight words = SightOf(*intro.FindDescendant("Words"));
    EXPECT_NEAR(words.ahead, 3.4F, 0.01F);
    EXPECT_NEAR(words.aside, 0, 0.01F);

    // The rig is put at the intro's centre, which is where the player already stands.
    const Vec3 standing = ProjectOnPlane(Player::Instance->HeadPosition(), kUp);
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedIntro; }, 45));
    // The head's place on the floor is compared from before the end of the intro to after it, so a
    // jump when the player is handed over shows here.
    EXPECT_LT(Distance(ProjectOnPlane(Player::Instance->HeadPosition(), kUp), standing), 1e-3F);
}

TEST_F(StartUpTest, NothingOfTheStartAreaShowsBetweenTheLoadingBoardAndTheIntro) {
    Launch();
    // A later run of the version, which does not black the view out to warm the shaders up.
    PlayerDataManager::Instance().Get<VersionFirstTimeSetUpPlayerDataObject>().SetDidCurrentVersionFirstTimeSetUp(true);
    ASSERT_TRUE(StepUntil([] { return ModalDialog::Current == ModalDialogLoading::Instance.Get(); }));
    int framesInView = 0;
    // The limit of 3000 frames makes an intro that never comes fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 3000 && !FindComponent<Intro>(); ++frame, Step()) {
        // A frame counts as in view when neither the board nor a fully opaque fade covers it. A
        // fade at 0.99 still counts.
        if (!ModalDialogLoading::Instance->IsActive && Player::Instance->ScreenFade()->CurrentAlpha() < 1)
            ++framesInView;
    }
    EXPECT_TRUE(FindComponent<Intro>());
    EXPECT_EQ(framesInView, 0);
}

TEST_F(StartUpTest, ThePadStaysShutBehindTheLoadingBoardFromTheRigsFirstFrame) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return Player::Instance.Get() != nullptr; }));
    const Grabbable& pad = *Player::Instance->m_padStorage.As<PadStorageController>()->m_padGrabbable;
    // Step runs after the checks of each pass, so frame 0 is the one in which the rig was first
    // found and no earlier state of it slips by.
    for (int frame = 0; frame < 60; ++frame, Step()) {
        EXPECT_EQ(ModalDialog::Current, ModalDialogLoading::Instance.Get()) << frame;
        EXPECT_FALSE(pad.Owner().IsActive()) << frame;
    }
}

// The platform is up before the start scene loads, so a loader that only waited for the ready
// event would never begin.
TEST_F(StartUpTest, BeginsWhenThePlatformWasReadyFirst) {
    StartPlatform();
    ASSERT_TRUE(LoadScene("start"));
    EXPECT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
}

// With an unfinished tutorial the player starts at its step, (5, 0, -4), facing forward, and the
// blades stay locked. With a finished one the config's start area decides and the blades are
// unlocked.
TEST_F(StartUpTest, TheTutorialChoosesTheStartUntilItIsComplete) {
    for (const bool isComplete : {false, true}) {
        StartRuntime();
        SpawnPlatform();
        GameConfig::Instance()->SceneConfig()->m_startArea = AreaType::DojoInterior;
        // The one argument fills both places marked {0}, so the run with the finished tutorial is
        // also the one that preloads all scenes.
        LoadObjects(fmt::format(R"([{{ "from": "@templates/audio/audio" }}, {{ "from": "@templates/dialogs/loading" }},
            {{ "name": "Lesson", "position": [5, 0, -4], "TestTutorial": {{ "m_isComplete": {0},
               "m_bow": {{ "type": "Unlockable", "m_id": "bow" }}, "m_blade": {{ "type": "Unlockable", "m_id": "blade" }} }} }},
            {{ "name": "Door" }},
            {{ "SceneLoader": {{ "m_preloadAllScenes": {0}, "m_tutorialTemplate": "Lesson", "m_facingDoorTransform": "Door",
                                 "m_introTemplate": "@templates/startup/intro" }} }}])",
                                isComplete));
        PlayThroughIntro();

        const Object& feet = *Player::Instance->m_feet;
        const Object& room = Find("DojoRoom");
        // For the finished tutorial the place is given in the room's own space, 1.3 along its
        // forward axis, and the feet are turned back towards the room's origin.
        EXPECT_LT(Distance(feet.Position(), isComplete ? room.TransformPoint({0, 0, 1.3F}) : Vec3(5, 0, -4)), 0.01F);
        EXPECT_LT(Angle(feet.Forward(), isComplete ? -room.Forward() : kForward), 0.1F);
        // Looking the tutorial up by its new name also proves that the loader ran it, since only
        // Run gives that name.
        EXPECT_EQ(Find<TestTutorial>("RunningTutorial").m_blade->IsUnlocked(), isComplete);
    }
}

// Each preload camera has a witness 2 ahead of it. The cameras stand 50 apart and see only 5 far,
// so neither can draw the other's witness.
TEST_F(StartUpTest, TheFirstRunDrawsEachPreloadViewWholeInItsSceneWithinItsWaitAndThenDropsItsCamera) {
    const auto display = Display::Open({.size = {64, 64}, .offScreen = true});
    ASSERT_TRUE(display);
    // The views' times are the loader's own, without the frames in which a worker makes the target's memory.
    display->GetGraphics().MakeStorageOnThisThread();
    SpawnPlatform();
    LoadObjects(R"([{ "from": "@templates/audio/audio" }, { "from": "@templates/dialogs/loading" },
        { "name": "GardenView", "position": [0, -1000, 0], "Camera": { "enabled": false, "m_farPlane": 5 } },
        { "name": "DojoView", "position": [50, -1000, 0], "Camera": { "enabled": false, "m_farPlane": 5 } },
        { "name": "Seen", "position": [0, -1000, 2], "Witness": { "m_mesh": "@meshes/basic#quad" } },
        { "name": "AlsoSeen", "position": [50, -1000, 2], "Witness": { "m_mesh": "@meshes/basic#quad" } },
        { "name": "Door" },
        { "SceneLoader": { "m_facingDoorTransform": "Door", "m_preloadData": [["Main", "GardenView"], ["DojoInterior", "DojoView"]],
                           "m_renderTimePerPosition": 0.5, "m_introTemplate": "@templates/startup/intro" } }])");
    // The cameras are held by Ref because the loader destroys them: the Ref then reads as empty,
    // and the loop below checks just that. The witnesses stay, so plain pointers do for them.
    const std::pair<Ref<Camera>, Witness*> views[] = {{&Find<Camera>("GardenView"), &Find<Witness>("Seen")},
                                                      {&Find<Camera>("DojoView"), &Find<Witness>("AlsoSeen")}};
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));

    std::vector<std::vector<Witness::Sighting>> drawn;
    for (const auto& [camera, witness] : views) {
        EXPECT_FALSE(camera);
        auto& own = drawn.emplace_back();
        // Another camera may draw a witness too, so only sightings from the view's own place
        // count, which is 2 behind the witness.
        std::ranges::copy_if(witness->sightings, std::back_inserter(own), [&](const Witness::Sighting& sighting) {
            return Distance(sighting.from, witness->Owner().Position() - Vec3(0, 0, 2)) < 0.01F;
        });
        ASSERT_FALSE(own.empty());
    }
    for (const auto& sighting : drawn[0]) EXPECT_EQ(sighting.activeScene, "main");
    for (const auto& sighting : drawn[1]) EXPECT_EQ(sighting.activeScene, "dojo_interior");
    // The first drawings of the two views must lie at least m_renderTimePerPosition, 0.5 seconds,
    // apart. The thousandth allows for rounding.
    EXPECT_GE(drawn[1].front().time - drawn[0].front().time, 0.5 - 1e-3);
}

TEST_F(StartUpTest, ThePavilionAndTheDojoCanBeWalkedTo) {
    Launch();
    PlayThroughIntro();
    for (const Vec3& place :
         {Find("Garden").Find("Land/Pavilion")->Position() + kUp * 0.36F, Find("DojoRoom").Position()}) {
        NavMeshPath path;
        NavMesh::CalculatePath(Player::Instance->m_feet->Position(), place, path);
        // Complete rules out a path that stops short, and the distance then rules out a goal that
        // was moved too far to fit the mesh.
        ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
        EXPECT_LT(Distance(path.corners.back(), place), 0.15F);
    }
}

// The first invite arrives before the initial load has ended and must survive the intro and the
// lessons. The later ones arrive in the open world while the flow is busy.
TEST_F(StartUpTest, AnInviteCutsAReturningPlayersIntroShortWaitsForTheLessonsAndIsTakenOnlyOnce) {
    CountingFlow flow;
    Launch();
    ASSERT_TRUE(StepUntil(ProviderBase::IsReady));
    PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().SetIntroSequenceSeen(true);
    ProviderBase::Instance->SetInvite(InviteData::Create("EARLY", false, {}));
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
    // While this is false the invite is held back and the dialog tells the player why.
    SceneLoader::Instance->m_playerIsInOpenWorld = false;
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedIntro; }));
    EXPECT_TRUE(ModalDialogMultiplayer::Instance->IsActive) << "the tutorial is not done";
    // The tutorial ends, and lets the invite be followed, as the first game begins: the player is told so.
    const Object* message = ModalDialogMultiplayer::Instance->Owner().FindDescendant("Message");
    ASSERT_TRUE(message);
    EXPECT_THAT(message->GetComponentInChildren<TextGraphic>()->Text(), testing::HasSubstr("begin your first game"));
    EXPECT_TRUE(ProviderBase::Instance->HasInvite());
    // The message may stand for this long without the invite being followed behind it.
    StepSeconds(9.2F);
    EXPECT_TRUE(flow.rooms.empty());
    // Kept, and followed once the lessons are done, once.
    SceneLoader::Instance->SetPlayerIsInOpenWorld(true);
    Step(2);
    EXPECT_EQ(flow.rooms, std::vector<std::string>{"EARLY"});
    EXPECT_FALSE(ProviderBase::Instance->HasInvite());
    // Saying so a second time must not follow the invite again, as it was used up the first time.
    SceneLoader::Instance->SetPlayerIsInOpenWorld(true);
    Step(2);
    EXPECT_EQ(flow.rooms.size(), 1U);
    ExpectFreeInTheGarden();

    SceneLoader::Instance->m_playerIsInOpenWorld = true;
    // Two invites come while the flow is busy. The later one replaces the earlier, so only SECOND
    // is followed once the flow is free.
    flow.isBusy = true;
    ProviderBase::Instance->SetInvite(InviteData::Create("FIRST", false, {}));
    ProviderBase::Instance->SetInvite(InviteData::Create("SECOND", false, {}));
    Step(2);
    flow.isBusy = false;
    Step(2);
    EXPECT_EQ(flow.rooms, (std::vector<std::string>{"EARLY", "SECOND"}));
    EXPECT_FALSE(ProviderBase::Instance->HasInvite());
}

TEST_F(StartUpTest, AreaTeleportsSwapScenesAndAMissingSceneDoesNotHangThem) {
    Launch();
    PlayThroughIntro();
    // Returns the area where the player ends up, which need not be the one asked for:
    // SocialHubInteriorArenaExit ends in SocialHubInterior.
    const auto goTo = [this](AreaType area) {
        Player::Instance->Teleport(area);
        EXPECT_TRUE(StepUntil([] { return !Player::Instance->IsTeleporting(); }));
        return AreaManager::Instance->CurrentArea();
    };
    EXPECT_EQ(goTo(AreaType::DojoInterior), AreaType::DojoInterior);
    EXPECT_EQ(goTo(AreaType::SocialHubInterior), AreaType::SocialHubInterior);
    // The hall replaces the garden, so the garden's scene must be gone and not merely hidden.
    EXPECT_FALSE(Scene::Find("main"));
    // The arena and the way back from it lie in the hall's scene.
    EXPECT_EQ(goTo(AreaType::SocialHubArena), AreaType::SocialHubArena);
    EXPECT_EQ(goTo(AreaType::SocialHubInteriorArenaExit), AreaType::SocialHubInterior);
    EXPECT_TRUE(Scene::Find("social_hub_interior"));
    goTo(AreaType::Dojo);
    EXPECT_FALSE(Scene::Find("social_hub_interior"));
    ExpectFreeInTheGarden();

    const ExpectedErrors errors{"Cannot load the scene \"nowhere\""};
    SceneConfig& scenes = *SceneLoader::Instance->SceneConfig;
    scenes.GetSceneData(SceneType::SocialHubInterior)->m_sceneName = "nowhere";
    // LoadPercent drops below 1 as soon as the load begins and must come back to 1 although one
    // scene fails, or whatever waits for it would wait for ever.
    const Task<> load = scenes.Load();
    EXPECT_LT(scenes.LoadPercent, 1);
    EXPECT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_EQ(scenes.LoadPercent, 1);
}

}  // namespace
}  // namespace orvex
