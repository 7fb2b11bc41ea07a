/*
 * Runs the player rig through pointing, interface input, blocks, body anchors and teleports, using
 * simulated hands and stepped time. The fixture's helpers read the rig afresh through Rig(), so
 * they stay usable when a test replaces it. Teleport tests start a move with TeleportAway, step
 * until HasArrived, and then compare the number of held locks with zero. Callbacks and routines
 * append words to one shared string, which turns the order of events into a single comparison.
 */
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/render/components/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "player/pointer/hand_pointer.h"
#include "player/rig/player_body.h"
#include "player/rig/screen_fade.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

class PlayerTest : public RigTest {
protected:
    // Adds up the answers of six blocks, so a rig in mid teleport gives 6 and a free one 0. One
    // leaked block is enough to make the sum differ from 0.
    static int HeldLocks() {
        const Player& rig = Rig();
        return rig.SaveDataBlock.IsLocked() + rig.GrabBlock.IsLocked() + rig.LocomotionBlock.IsLocked() +
               rig.UIInteractionBlock.IsLocked() + rig.SnapTurnBlock.IsLocked() + rig.SettingsButtonBlock.IsLocked();
    }

    static bool HasArrived() { return !Rig().IsTeleporting(); }
    static bool IsLaserOn() { return Rig().m_laserPointer->Owner().IsActive(); }

    // The word is taken by value because the coroutine keeps its own copy while it is suspended; a
    // reference to a temporary would dangle after the wait. Since the word arrives 0.1 seconds
    // late, its place in the story shows whether the caller waited for the routine.
    Routine Note(std::string word) {
        co_await Seconds(0.1F);
        story += word;
    }

    void TeleportAway(TeleportOptions options = {}) {
        // Overwrites a location passed in by the caller, so each teleport made here ends at x 10,
        // z 20.
        options.customLocation = Spawn(R"({ "position": [10, 0, 20] })");
        Rig().Teleport(AreaType::Unknown, std::move(options));
    }

    std::string story;
};

TEST_F(PlayerTest, TheFreeHandThatWasUsedLastPoints) {
    EXPECT_EQ(Rig().PointerHand(), Rig().RightHand());
    Click(kLeftHand);
    EXPECT_EQ(Rig().PointerHand(), Rig().LeftHand());

    Grab(kLeftHand, SpawnGrabbable({-1, 1, 0}));
    EXPECT_EQ(Rig().PointerHand(), Rig().RightHand());

    // With both hands full there is no pointer hand at all, so the laser has nothing to start
    // from.
    Grab(kRightHand, SpawnGrabbable({1, 1, 0}));
    EXPECT_FALSE(Rig().PointerHand());
    EXPECT_FALSE(IsLaserOn());

    // A teleport takes and releases the interaction block. Its release must not switch the laser
    // back on while both hands are still full.
    TeleportAway();
    ASSERT_TRUE(StepUntil(HasArrived));
    EXPECT_FALSE(IsLaserOn());

    Release(kLeftHand);
    Step();
    EXPECT_EQ(Rig().UIPointerHandSide(), kLeftHand);
    EXPECT_TRUE(IsLaserOn());
}

TEST_F(PlayerTest, EitherHandClicksAScreenByRay) {
    Button& button = Spawn<Button>(R"({ "from": "@templates/ui/board", "position": [0, 1.5, 2],
                                        "children": [{ "from": "@templates/ui/button" }] })");
    int clicks = 0;
    button.OnClick().Subscribe(&listener, [&clicks] { ++clicks; });

    for (const HandSide side : {kLeftHand, kRightHand}) {
        // The first click is aimed at the origin, away from the button: it makes this hand the
        // pointer without pressing anything. Only the second click should count, so two hands give
        // 2.
        AimHand(side, {0, 0, 0});
        Click(side);
        AimHand(side, button.Owner().Position());
        EXPECT_TRUE(Rig().IsInteractingWithUI(Rig().HandOn(side)));
        EXPECT_FALSE(Rig().IsInteractingWithUI(HandOn(side).OtherHand()));
        Click(side);
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(PlayerTest, TheRayDragsAListAndTheStickScrollsItWithoutMovingThePlayer) {
    SpawnFloor();
    // The row is 3000 units tall, which leaves the list plenty of content to scroll in both steps
    // below.
    const Vec3 list = Spawn<ScrollRect>(R"({ "from": "@templates/ui/board", "position": [0, 1.5, 2], "children": [
        { "from": "@templates/ui/scroll_view", "Content:": { "children": [
            { "from": "@templates/ui/button", "name": "Row", "RectTransform": { "m_size": [0, 3000] } }] } }] })")
                          .Owner()
                          .Position();
    // Scrolling down the list lifts its content, so a growing height means progress for the drag
    // as well as for the stick.
    const auto height = [] { return Find("Row").Position().y; };
    AimHand(kRightHand, list);
    const float start = height();

    Press(kRightHand, ControllerButton::Trigger);
    AimHand(kRightHand, list + kUp * 0.2F);
    Step(30);
    Release(kRightHand, ControllerButton::Trigger);
    const float dragged = height();
    EXPECT_GT(dragged, start + 0.05F);

    AimHand(kRightHand, list);
    // The same stick could also move the player. While the ray rests on the list the row has to
    // rise further and the rig has to stay within a centimetre of the origin.
    Controller(kRightHand).stick = {0, -1};
    StepSeconds(0.3F);
    EXPECT_GT(height(), dragged + 0.05F);
    EXPECT_NEAR(Length(Rig().Owner().Position()), 0, 0.01F);
}

TEST_F(PlayerTest, BlocksLastUntilTheirLastOwnerLetsGo) {
    // Serves merely as a second owner, distinct from the listener, so that one release leaves the
    // blocks held.
    Entity other;
    Player::IncreaseAllBlocks(&listener);
    Player::IncreaseAllBlocks(&other);
    Player::DecreaseAllBlocks(&listener);
    EXPECT_TRUE(PlayerDataManager::Instance().AreSavesDeferred());
    EXPECT_FALSE(HandOn(kLeftHand).PullingAndGrabbingEnabled());
    EXPECT_FALSE(Rig().LeftHandInput()->ButtonSettings.m_inputEnabled);
    EXPECT_FALSE(IsLaserOn());

    Player::DecreaseAllBlocks(&other);
    EXPECT_FALSE(PlayerDataManager::Instance().AreSavesDeferred());
    EXPECT_TRUE(HandOn(kLeftHand).PullingAndGrabbingEnabled());
    EXPECT_TRUE(Rig().LeftHandInput()->ButtonSettings.m_inputEnabled);
    EXPECT_TRUE(IsLaserOn());

    const auto mask = [] { return Rig().Camera()->CullingMask().bits; };
    const auto authored = mask();
    // The latest lock decides the mask and the values are not combined: 1 followed by 2 gives 2,
    // not 3. Releasing the second owner brings back 1, and releasing the first restores the mask
    // the camera had at the start.
    Rig().CameraCullingMask.Lock(&listener, LayerMask{1});
    Rig().CameraCullingMask.Lock(&other, LayerMask{2});
    EXPECT_EQ(mask(), 2U);
    Rig().CameraCullingMask.Release(&other);
    EXPECT_EQ(mask(), 1U);
    Rig().CameraCullingMask.Release(&listener);
    EXPECT_EQ(mask(), authored);
}

TEST_F(PlayerTest, TheAnchorsStandUprightUnderTheHead) {
    // The head is 2 high and pitched by 40 degrees. The feet land straight below it at height 0,
    // the hip at half the height (1) and the shoulders at 0.83 of it (1.66). The shoulders ignore
    // the pitch, while the head anchor keeps it.
    PlaceHead({1, 2, 3}, FromEuler(40, 0, 0));
    EXPECT_NEAR(Distance(Rig().m_feet->Position(), {1, 0, 3}), 0, 1e-4F);
    EXPECT_NEAR(Rig().m_hip->Position().y, 1, 1e-4F);
    EXPECT_NEAR(Rig().m_shoulders->Position().y, 1.66F, 1e-4F);
    EXPECT_NEAR(Angle(Rig().m_shoulders->Up(), kUp), 0, 0.1F);
    EXPECT_NEAR(Angle(Rig().m_head->Up(), kUp), 40, 0.1F);
}

TEST_F(PlayerTest, AnAreaTeleportMovesInTheDarkAndTellsItsStepsInOrder) {
    Player::OnTeleportStarted->Subscribe(&listener, [this] { story += "started "; });
    Player::OnTeleportImmediate->Subscribe(&listener, [this] { story += "moved "; });
    Player::OnTeleport->Subscribe(&listener, [this] { story += "arrived "; });
    Player::OnTeleportCompleted->Subscribe(&listener, [this] { story += "completed"; });
    // Records whether the screen is completely black at the moment the callback runs; an alpha
    // just below 1 would count as light.
    const auto callback = [this] { story += Rig().ScreenFade()->CurrentAlpha() == 1 ? "dark " : "light "; };

    TeleportAway({.onTeleport = {&listener, callback}, .onTeleportRoutine = Note("routine ")});
    EXPECT_EQ(HeldLocks(), 6);
    // A second request during a running teleport is dropped together with its routine, which is
    // why "second " is missing from the expected story.
    TeleportAway({.onTeleportRoutine = Note("second ")});
    ASSERT_TRUE(StepUntil(HasArrived, 1.4F));

    EXPECT_EQ(story, "started moved arrived dark routine completed");
    EXPECT_NEAR(Distance(Rig().m_feet->Position(), {10, 0, 20}), 0, 0.01F);
    EXPECT_EQ(Rig().ScreenFade()->CurrentAlpha(), 0);
    EXPECT_EQ(HeldLocks(), 0);
}

TEST_F(PlayerTest, ATeleportWhoseFadeIsReplacedStillReleasesItsLocks) {
    // Interrupts the teleport once early and once late. Replacing the fade it depends on must
    // neither leave it waiting forever nor keep a block locked.
    for (const float after : {0.2F, 0.8F}) {
        TeleportAway();
        StepSeconds(after);
        Rig().ScreenFade()->Fade(0.1F, false);
        ASSERT_TRUE(StepUntil(HasArrived, 1));
        EXPECT_EQ(HeldLocks(), 0);
    }
}

TEST_F(PlayerTest, ARigReplacedInMidTeleportLeavesNoLockAndLosesNoSave) {
    // The hand is holding something when the rig is first replaced, so the teardown has to cope
    // with a grab as well as a teleport.
    Grab(kRightHand, SpawnGrabbable({1, 1, 0}));
    for (const float after : {0.2F, 0.53F, 0.8F}) {
        const Ref<Player> old = Player::Instance;
        TeleportAway();
        // Each round writes a different value while the teleport holds saves back. The last round
        // writes -0.8, and that is what the fresh runtime must read at the end.
        PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetMusicVolume(-after);
        StepSeconds(after);

        SpawnRig();
        Step(3);
        // The reference to the replaced player has to be empty by now, and just one body may
        // remain in the scene.
        EXPECT_FALSE(old);
        EXPECT_EQ(FindComponents<PlayerBody>().size(), 1U);
        EXPECT_EQ(HeldLocks(), 0);
        EXPECT_FALSE(PlayerDataManager::Instance().AreSavesDeferred());
    }
    Grab(kLeftHand, SpawnGrabbable({-1, 1, 0}));

    Rig().Destroy();
    Step(3);
    StartRuntime();
    StartPlatform();
    EXPECT_EQ(PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().MusicVolume(), -0.8F);
}

}  // namespace
}  // namespace orvex
