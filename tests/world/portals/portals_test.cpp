/*
 * Drives doors, portals, teleport triggers and the quick-play fruit in a small scene, and checks
 * where the player's feet end up, which of two props show and which locks stay held. The
 * PortalsTest fixture builds the floor, two areas and an arrival spot; a test then spawns the
 * object it needs from JSON, moves the rig and steps time before it looks. QuickPlayTest adds the
 * fruit system and its dialog to that fixture. The waits are chosen to fall just before or just
 * after the delays under test, so a changed wait can change what a check proves.
 */
#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/occlusion_portal.h"
#include "engine/render/components/renderer.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/fruit/fruit_manager.h"
#include "platform/network_manager.h"
#include "platform/session.h"
#include "player/rig/player_body.h"
#include "support/expected_errors.h"
#include "support/game/rig_test.h"
#include "ui/dialogs/modal_dialog_quick_play.h"
#include "ui/dialogs/skippable_tutorial.h"
#include "world/areas/area_manager.h"
#include "world/portals/door.h"
#include "world/portals/ring_fruit_teleporter.h"
#include "world/portals/scene_lod_portal.h"
#include "world/portals/teleport_operations.h"
#include "world/portals/teleport_portal.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

using enum AreaType;
using Platform::ProviderBase;

/// Two areas, each with one prop that shows only there, and an arrival spot at (0, 0, 15). That spot stands for the
/// arena's, whose scenes a teleport to it would load: a test that goes there loads `noScenes` instead.
class PortalsTest : public RigTest {
protected:
    PortalsTest() {
        SpawnFloor();
        Spawn(
            R"({ "SceneLoader": { "enabled": false, "m_facingDoorTransform": ".", "m_introTemplate": "@templates/startup/intro" } })");
        Spawn(R"({ "children": [
            { "SceneLOD": { "m_type": "Dojo", "m_lods": [["Outside", "High"]] }, "children": [{ "name": "Outside" }] },
            { "SceneLOD": { "m_type": "BladesAreaEntrance", "m_lods": [["Beyond", "High"]] }, "children": [{ "name": "Beyond" }] },
            { "position": [0, 0, 15], "TeleportLocation": { "m_location": "SocialHubArena" } }] })");
        // Applying the Dojo levels from the real config is what gives the tests their starting
        // state: Outside shows and Beyond is hidden, so Shown() reads (true, false).
        SceneLoader::Instance->SceneConfig = Content::Load<SceneConfig>("config/scenes");
        SceneLoader::Instance->SceneConfig->ApplyLOD(Dojo);
        Step(2);
    }

    // Puts the rig at z on the middle line without any turn, then lets time pass so that volumes
    // there can notice it. The default of 0.1 seconds is shorter than a door's exit delay; a test
    // that wants the delay to run out passes a longer time.
    void StandAt(float z, float seconds = 0.1F) {
        Rig().TeleportImmediately({0, 0, z}, Quat());
        StepSeconds(seconds);
    }

    // Has to be called before the step that starts the teleport, since the constructor leaves the
    // real config in place.
    void LoadNoScenes() { SceneLoader::Instance->SceneConfig = &noScenes; }

    /// Which of the two props show.
    static std::pair<bool, bool> Shown() { return {Find("Outside").IsActive(), Find("Beyond").IsActive()}; }
    // Grounds("chaos") loads "progression/grounds#chaos", the asset that a portal's
    // "@progression/grounds#chaos" field names, so unlocking it here opens that portal.
    static Unlockable& Grounds(std::string_view name) {
        return *Content::Load<Unlockable>(fmt::format("progression/grounds#{}", name));
    }

    // The gate stands at z = 6, with Beyond's area as type A and Outside's as type B. `fields` is
    // pasted in as the last entries of the Door's JSON, so it must be a list of "name": value
    // pairs without outer braces. The doubled braces are fmt's way to write single ones.
    Door& SpawnGate(std::string_view fields) {
        return Spawn<Door>(
            fmt::format(R"({{ "from": "@templates/hub/parts/door", "position": [0, 0, 6], "Animator": {{}},
            "OcclusionPortal": {{ "m_open": false }},
            "Door": {{ "m_areaTypeA": "BladesAreaEntrance", "m_areaTypeB": "Dojo", "m_occlusionPortal": ".", {} }} }})",
                        fields));
    }

    SceneConfig noScenes;
};

// The same spot at z = 5 is tried twice: before the unlock the rig must stay, and after it the rig
// must be carried to z = 15.
TEST_F(PortalsTest, ALockedPortalOpensEvenIfItWasHiddenMeanwhileAndTakesOnlyThePlayer) {
    Object& portal = Spawn(R"({ "from": "@templates/hub/parts/portal", "position": [0, 0, 5], "layer": "Default",
        "TeleportPortal": { "m_teleportDestination": "SocialHubArena", "m_unlockableObject": "@progression/grounds#chaos",
                            "m_onTeleport": [{ "target": "Plaque", "call": "SetActive", "with": [false] }] } })");
    StandAt(5);
    EXPECT_FALSE(Rig().IsTeleporting());
    EXPECT_TRUE(Find("Locked").IsActive());
    StandAt(0);
    // Switching the portal off and on before the unlock makes sure that it still hears of the
    // unlock afterwards.
    portal.SetActive(false);
    portal.SetActive(true);
    Grounds("chaos").Unlock();
    EXPECT_FALSE(Find("Locked").IsActive());
    EXPECT_EQ(Find<Renderer>("Veil").SharedMaterial().GetColor("_OverlayColor"), kWhite);

    // Something other than the player enters the portal first, while the rig is still at z = 0. It
    // must not start a teleport.
    SpawnGrabbable({0, 1, 5});
    LoadNoScenes();
    Step(3);
    EXPECT_FALSE(Rig().IsTeleporting());
    // The 1.5 seconds cover the whole teleport, so the feet are read after arrival and not on the
    // way.
    StandAt(5, 1.5F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 15, 0.01F);
    EXPECT_FALSE(Find("Plaque").IsActive());
}

// The local flow keeps each request as text and opens no session, so the test reads what the
// portal asked for and also sees that the rig stays where it is.
TEST_F(PortalsTest, TheMultiplayerPortalAsksForTheSessionOfItsMode) {
    struct Flow : Entity, Platform::ISessionFlow {
        bool IsConnectingOrDisconnecting() const override { return false; }
        // Writes the request as its visibility and its room, with "any" when no room is named. The
        // assignment is also the returned value.
        std::string Connect(const Platform::ConnectRequest& request) override {
            return asked =
                       fmt::format("{} {}", request.isPublic ? "public" : "private", request.roomName.value_or("any"));
        }
        void Disconnect(AreaType /*area*/) override { asked = "leave"; }
        std::string asked;
    } flow;
    // The portal reaches the session through this static, so it is set before the first Teleport
    // call.
    Platform::Session::Flow = &flow;
    auto& portal = Spawn<TeleportPortalMultiplayer>(
        R"({ "from": "@templates/hub/parts/multiplayer_portal", "position": [0, 0, 5] })");
    using Mode = TeleportPortalMultiplayer::TeleportType;
    // Each mode is given the same room code, but only JoinPrivate passes it on: HostPrivate still
    // asks for "private any".
    for (const auto& [mode, label, asked] : {std::tuple{Mode::AutoConnect, "Public", "public any"},
                                             {Mode::HostPrivate, "Private", "private any"},
                                             {Mode::JoinPrivate, "Private", "private QX7P"},
                                             {Mode::Disconnect, "", "leave"}}) {
        portal.SetTeleportType(mode, "QX7P");
        portal.Teleport();
        EXPECT_EQ(Find<TextGraphic>("Mode").Text(), label);
        EXPECT_EQ(flow.asked, asked);
        EXPECT_FALSE(Rig().IsTeleporting());
    }
}

// The places 5 and 7 are in the gate at z = 6, while 0 and 12 are clear of it on either side. A
// locked gate with m_stopLODSWhenLocked changes nothing. An unlocked one shows both areas on entry
// and, after a delay, keeps only the side that the player left towards, unless that side is
// merged.
TEST_F(PortalsTest, ADoorShowsBothAreasWhileOneIsInItAndThenTheSideLeftTowards) {
    Door& door = SpawnGate(R"("m_locked": true, "m_stopLODSWhenLocked": true, "m_useMergedLODWithB": true)");
    const OcclusionPortal& doorway = *door.GetComponent<OcclusionPortal>();
    StandAt(5);
    EXPECT_EQ(Shown(), std::pair(true, false));
    EXPECT_FALSE(doorway.IsOpen());
    StandAt(0);

    door.Unlock();
    StandAt(5);
    EXPECT_EQ(Shown(), std::pair(true, true));
    EXPECT_TRUE(doorway.IsOpen());
    // The doorway shuts within the first half second after the exit, but the areas switch only in
    // the second half, so the two are checked apart.
    StandAt(12, 0.5F);
    EXPECT_EQ(Shown(), std::pair(true, true)) << "the delay has not passed";
    EXPECT_FALSE(doorway.IsOpen());
    StepSeconds(0.5F);
    EXPECT_EQ(Shown(), std::pair(false, true));

    // Back through the gate to the Dojo's side. The full second there is longer than the exit
    // delay, so Beyond still shows because of m_useMergedLODWithB and not because a switch is
    // pending.
    StandAt(7);
    StandAt(0, 1);
    EXPECT_EQ(Shown(), std::pair(true, true)) << "this side keeps the merge";
    EXPECT_FALSE(ProviderBase::Instance->HighPerformanceModeCPU.Contains(&door));
    // The doorway follows whether someone is in the gate, not whether the door is open, so opening
    // it by a call leaves the doorway shut.
    door.Open();
    EXPECT_TRUE(door.IsOpened());
    EXPECT_FALSE(doorway.IsOpen()) << "nobody is in it";
}

// Two doors, at z = -6 and z = 6, join the same two areas, with types A and B the other way round.
TEST_F(PortalsTest, AnotherDoorEnteredDuringAnExitDelayKeepsItsAreasShown) {
    SpawnGate(R"("m_locked": false)");
    Spawn(R"({ "from": "@templates/hub/parts/door", "position": [0, 0, -6], "Animator": {},
        "Door": { "m_areaTypeA": "Dojo", "m_areaTypeB": "BladesAreaEntrance" } })");
    StandAt(-6);
    // The stop at 0 lasts only a tenth of a second, so the exit from the door at -6 is still
    // pending when the player enters the gate at 6. It runs out during the second spent there.
    StandAt(0);
    StandAt(5, 1);
    EXPECT_EQ(Shown(), std::pair(true, true)) << "the first door's late exit leaves the second's areas alone";
    StandAt(12, 1);
    EXPECT_EQ(Shown(), std::pair(false, true));
}

// A tenth of a second after the exit the switch is still pending and the door holds the processor
// lock. Hiding the door cuts the switch short, so the lock has to be given back on that way out
// too.
TEST_F(PortalsTest, ADoorHiddenInMidSwitchLetsTheProcessorGo) {
    Door& door = SpawnGate(R"("m_locked": false)");
    StandAt(5);
    StandAt(12);
    // Without this the last check would also pass for a door that never took the lock.
    ASSERT_TRUE(ProviderBase::Instance->HighPerformanceModeCPU.Contains(&door));
    door.Owner().SetActive(false);
    EXPECT_FALSE(ProviderBase::Instance->HighPerformanceModeCPU.Contains(&door));
}

// Landing in the passage or leaving it by the player's teleport must not count as walking through
// it. StandAt moves the rig without that teleport, and so does open it.
TEST_F(PortalsTest, APassageIgnoresWhoeverATeleportCarriesInOrOut) {
    // The box is 6 long around z = 6, so it covers z = 3 to 9: a player at 6 is well inside it and
    // one at 0 is outside.
    const Ref<SceneLODPortal> passage = &Spawn<SceneLODPortal>(R"({ "position": [0, 0, 6], "layer": "Area",
        "BoxCollider": { "m_isTrigger": true, "m_center": [0, 1.5, 0], "m_size": [5, 3, 6] },
        "SceneLODPortal": { "m_validLayerMask": ["Player"], "m_areaTypeA": "BladesAreaEntrance", "m_areaTypeB": "Dojo" } })");
    SceneConfig noScenes;
    SceneLoader::Instance->SceneConfig = &noScenes;
    // Teleports to a fresh spot at z with the area Unknown, and waits until the move is over.
    const auto teleportTo = [this](float z) {
        const Ref<Object> spot = Spawn(fmt::format(R"({{ "position": [0, 0, {}] }})", z));
        Player::Instance->TeleportWithLODData(Unknown, nullptr, {.customLocation = spot});
        StepSeconds(1.5F);
    };
    teleportTo(6);
    EXPECT_FALSE(passage->IsOpened());
    EXPECT_EQ(Shown(), std::pair(true, false));
    teleportTo(0);
    EXPECT_EQ(Shown(), std::pair(true, false));
    EXPECT_FALSE(ProviderBase::Instance->HighPerformanceModeCPU.Contains(passage.Get()));

    StandAt(6);
    EXPECT_TRUE(passage->IsOpened());
    EXPECT_EQ(Shown(), std::pair(true, true));
    // Hiding the passage with the player still in it must also clear its opened state.
    passage->Owner().SetActive(false);
    EXPECT_FALSE(passage->IsOpened());
}

// One object at z = 9 carries both teleporters: the location one goes to the arrival spot at 15,
// the position one to the object's own place.
TEST_F(PortalsTest, APositionTeleportShowsBothAreasAndALocationTeleportWaitsItsDelay) {
    Object& sender = Spawn(R"({ "position": [0, 0, 9],
        "TeleportPlayerToPosition": { "m_teleportFromArea": "Dojo", "m_teleportToArea": "BladesAreaEntrance", "m_teleportPosition": "." },
        "TeleportPlayerToLocation": { "m_location": "SocialHubArena", "m_teleportDelay": 1 } })");
    Step();
    // So that no scenes are loaded for either destination.
    LoadNoScenes();
    sender.GetComponent<TeleportPlayerToLocation>()->TeleportPlayer();
    // After 1.4 seconds the feet are still at 0, and after 1.4 + 0.8 = 2.2 they are at 15. The
    // move comes later than the delay of 1 second because the teleport takes time of its own.
    StepSeconds(1.4F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 0, 0.01F);
    StepSeconds(0.8F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 15, 0.01F);

    sender.GetComponent<TeleportPlayerToPosition>()->Teleport();
    StepSeconds(1.2F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 9, 0.01F);
    EXPECT_EQ(Shown(), std::pair(true, true));
}

// The click finds the teleporter by name: m_onClick calls Teleport on the button's own object. The
// feet are still at 0 after 0.4 seconds and at 15 after 1, so the move falls between the two.
TEST_F(PortalsTest, AButtonTakesThePlayerToItsAreaBehindHalfASecondOfFade) {
    auto& button =
        Spawn<Button>(R"({ "RectTransform": {}, "Button": { "m_onClick": [{ "target": ".", "call": "Teleport" }] },
        "TeleportUIButton": { "m_areaType": "SocialHubArena" } })");
    LoadNoScenes();
    Step();
    button.Press();
    StepSeconds(0.4F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 0, 0.01F);
    StepSeconds(0.6F);
    EXPECT_NEAR(Rig().m_feet->Position().z, 15, 0.01F);
}

TEST_F(PortalsTest, AnOnlineVolumeIsOpenOnlyWhileTheChecksSucceed) {
    using Systems::NetworkManager;
    auto& volume = Spawn<LocationTriggerEvent>(R"({ "position": [0, 1, 5], "BoxCollider": { "m_isTrigger": true },
        "LocationTriggerEventOnline": { "m_validLayerMask": ["Player"], "m_offlineMessage": "Offline", "m_pingCheckFrequency": 3 },
        "children": [{ "name": "Offline", "active": false }] })");
    StandAt(5);
    EXPECT_EQ(NetworkManager::Instance->CheckFrequency(), 3);
    // The player stays in the volume throughout, so the ping results alone open and close it. The
    // order covers both changes, from false to true and back.
    for (const bool online : {false, true, false, true}) {
        NetworkManager::OnPingResultReceived->Raise(online);
        EXPECT_EQ(volume.IsOpened(), online);
        EXPECT_EQ(Find("Offline").IsActive(), !online);
    }
    // Once disabled, the volume must ignore a good result and must no longer hold its lock on the
    // ping frequency.
    volume.SetEnabled(false);
    NetworkManager::OnPingResultReceived->Raise(true);
    EXPECT_FALSE(volume.IsOpened());
    EXPECT_FALSE(NetworkManager::Instance->m_pingFrequencyFeatureLock.IsLocked());
}

class QuickPlayTest : public PortalsTest {
protected:
    QuickPlayTest() {
        LoadNoScenes();
        Spawn(R"({ "from": "@templates/systems/fruit" })");
        Spawn(R"({ "from": "@templates/hub/quick_play" })");
        Step(2);
    }

    // Raising the area event is what brings the dialog up; the wait gives it time to appear before
    // a hand reaches for a fruit.
    void Show() {
        AreaManager::OnAreaEntered->Raise(QuickPlay);
        StepSeconds(1.2F);
    }

    // Aims the right hand at the named fruit from a fixed place. The ten steps let the aim take
    // hold before the press, and the press is kept for two steps so that it is noticed before the
    // release.
    void Pull(std::string_view name) {
        PlaceHand(kRightHand, {0.2F, 1.3F, 0.2F});
        AimHand(kRightHand, Find(name).Position());
        Step(10);
        Press(kRightHand);
        Step(2);
        Release(kRightHand);
    }
};

TEST_F(QuickPlayTest, ALockedFruitStaysAndAFreeOneFallsInTwoAndTeleportsEvenWithoutHalves) {
    Show();
    EXPECT_TRUE(Rig().LocomotionBlock.IsLocked());
    Pull("Arcade");
    EXPECT_FALSE(Rig().IsTeleporting());
    EXPECT_TRUE(Find("Arcade").Find("Padlock")->IsActive());

    Pull("Garden");
    EXPECT_TRUE(Rig().IsTeleporting());
    const auto& halves = FruitManager::Instance->LiveFruitHalves();
    ASSERT_EQ(halves.size(), 2);
    // A negative dot product means that the halves fly apart rather than the same way.
    EXPECT_LT(Dot(halves[0]->Rigidbody()->Velocity(), halves[1]->Rigidbody()->Velocity()), 0);
    StepSeconds(2);
    EXPECT_FALSE(ModalDialog::Current);

    const ExpectedErrors errors{"Could not create fruit half"};
    // The template is cleared in the shared config, so creating that half fails with the expected
    // error. The teleport must begin all the same.
    Content::Load<FruitConfig>("fruit/pear")->m_rightFruitHalfVariationTemplate = nullptr;
    Show();
    Pull("Garden");
    EXPECT_TRUE(Rig().IsTeleporting());
}

// What is skipped depends on the pulled fruit's area and on which of the two grounds are unlocked,
// so the test unlocks them one after the other and asks again.
TEST_F(QuickPlayTest, SkipsTheLessonsAndTheGateOnTheWay) {
    // Keeps the latest request as text: a step and its branch, such as "blade 2", or "all" when
    // the whole tutorial is ended.
    struct Tutorial : Entity, ISkippableTutorial {
        void MoveAheadToStep(const std::string& stepId, int branch) override {
            skip = fmt::format("{} {}", stepId, branch);
        }
        void CompleteTutorialEarly() override { skip = "all"; }
        std::string skip;
    } tutorial;
    ISkippableTutorial::Instance = &tutorial;
    DestroyImmediate(Find<ModalDialogQuickPlay>().Owner());
    Spawn(R"({ "from": "@templates/hub/quick_play", "ModalDialogQuickPlay": {
        "m_archeryStepId": "bow", "m_archeryLastStepId": "last bow", "m_bladeStepId": "blade", "m_bladeLastStepId": "last blade" } })");
    // The doors stand far from the player, as only their seals are looked at.
    Spawn(R"({ "from": "@templates/hub/doors", "position": [0, 0, 100] })");
    Step();
    Show();
    // Gives the Garden fruit another area and raises the event of a pull, without a hand.
    // std::exchange empties the record each time, so an empty answer means that nothing was
    // skipped and is no leftover.
    const auto skipFor = [&](AreaType area) {
        auto& fruit = Find<RingFruitTeleporter>("Garden");
        fruit.m_areaType = area;
        RingFruitTeleporter::OnAnyFruitPulled->Raise(fruit);
        return std::exchange(tutorial.skip, "");
    };
    {
        const ExpectedErrors errors{
            "not recognizing case with area type Zen for quick play and archery: False|blade: False"};
        EXPECT_EQ(skipFor(Zen), "");
    }
    // With neither ground unlocked, the archery area ends the tutorial outright and takes the seal
    // off the archery gate alone.
    EXPECT_EQ(skipFor(ArcheryArea), "all");
    EXPECT_FALSE(Find("ArcheryGate").Find("Seal")->IsActive());
    EXPECT_TRUE(Find("BladeGate").Find("Seal")->IsActive());

    Grounds("blades").Unlock();
    // Only the blades are unlocked here, so the blade steps are used, with branch 2. Arcade goes
    // to the last of them, while the garden needs no skip.
    for (const auto& [area, skip] :
         {std::pair{Dojo, ""}, {Arcade, "last blade 2"}, {BambooGarden, "blade 2"}, {ArcheryInfinite, "blade 2"}}) {
        EXPECT_EQ(skipFor(area), skip);
    }
    Grounds("archery").Unlock();
    {
        // Both grounds unlocked in an unfinished tutorial is reported as an error, yet a step is
        // still chosen: the archery ones win, with branch 1. Here Arcade gets the first step and
        // ArcheryInfinite the last, the reverse of the blade case.
        const ExpectedErrors errors{"both game mode are unlocked when Tutorial is not complete"};
        EXPECT_EQ(skipFor(Arcade), "bow 1");
        EXPECT_EQ(skipFor(ArcheryInfinite), "last bow 1");
    }
    // A completed tutorial leaves nothing to skip, although both grounds are still unlocked.
    PlayerDataManager::Instance().Get<TutorialPlayerDataObject>().SetHasCompleted(true);
    EXPECT_EQ(skipFor(BladesArea), "");
}

}  // namespace
}  // namespace orvex
