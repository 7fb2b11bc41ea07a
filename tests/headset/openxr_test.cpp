/*
 * Runs the game against a fake OpenXR runtime through the real loader, and checks poses, input,
 * pictures, pauses and shutdown. One fixture prepares the environment and checks at the end that
 * no call was refused; a second opens a display and steps the game by the time the headset
 * reports. Tests set the fake's fields, take some frames and read the result from the game or from
 * the fake. The last group starts the whole program through `Play` and checks its exit code.
 */
#include <ranges>

#include "app/command_line.h"
#include "app/play.h"
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/content_folders.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/input/openxr/openxr_headset.h"
#include "engine/render/window/display.h"
#include "engine/render/window/native_context.h"
#include "engine/system/files.h"
#include "headset/virtual_screen.h"
#include "platform/application_state_manager.h"
#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/pointer/vr_input_module.h"
#include "support/game/fruit_test.h"
#include "support/openxr/fake_runtime.h"
#include "ui/dialogs/modal_dialog_quit.h"
#include "ui/pad/device/pad_controller.h"
#include "world/startup/intro.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

using Platform::ApplicationStateManagerBase;
using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P(IsNear, expected, fmt::format("is near {}", expected)) { return Distance(arg, expected) < 1e-3f; }

/// A turn about one of OpenXR's axes, anticlockwise as it counts.
XrQuaternionf Turn(Vec3 axis, float degrees) {
    // A quaternion holds half the angle: 90 degrees about a unit axis gives sin 45° and cos 45°,
    // both 0.7071. An axis of another length would not give a rotation.
    const Vec3 v = axis * std::sin(Radians(degrees) / 2);
    return {v.x, v.y, v.z, std::cos(Radians(degrees) / 2)};
}

/// The real loader and its validation layer, over the stand-in runtime.
class WithRuntime : public testing::Test {
protected:
    WithRuntime() {
        // The fake is shared by the whole process, so settings left by an earlier test have to be
        // wiped first.
        fake = {};
        // These variables have to be set before the loader is first used in a test, as that is
        // when it looks for its runtime and layers.
        setenv("XR_RUNTIME_JSON", (DefaultContentFolders().back().parent_path() / "fake_openxr.json").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XR_ENABLE_API_LAYERS", "XR_APILAYER_LUNARG_core_validation", 1);
        setenv("XR_CORE_VALIDATION_EXPORT_TYPE", "text", 1);
        setenv("XR_CORE_VALIDATION_FILE_NAME", (folder / "validation.txt").c_str(), 1);
    }

    // Members of derived fixtures are destroyed before this body runs, so the calls made while the
    // headset shuts down are checked too. The temporary folder is a member here and still exists.
    // A missing report counts as no complaints.
    ~WithRuntime() override {
        EXPECT_THAT(fake.refusals, IsEmpty());
        EXPECT_THAT(ReadFile(folder / "validation.txt").value_or(""), testing::Not(testing::HasSubstr("VUID")));
    }

    static inline std::optional<VirtualScreen> screen;
    static void SetUpTestSuite() {
        // Runs once for each suite, but the screen is static and shared, so the first suite
        // creates it and later ones keep it.
        if (!screen) screen.emplace();
    }

    FakeHeadset& fake = FakeHeadset::Get();
    TemporaryFolder folder;
};

class InHeadset : public WithRuntime {
protected:
    void Start() {
        std::string whyNot;
        headset = OpenXrHeadset::Find(whyNot);
        // A failed assertion leaves this helper but not the test that called it, hence the
        // `ASSERT_NO_FATAL_FAILURE` around calls to it.
        ASSERT_TRUE(headset && display && headset->Start(*display, whyNot)) << whyNot;
        // Looks for the validation layer among the libraries mapped into the process. If it had
        // failed to load, its empty report would pass for a faultless run.
        ASSERT_THAT(ReadFile("/proc/self/maps").value_or(""), testing::HasSubstr("core_validation"));
    }

    /// False once the runtime has ended the game.
    bool Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            const std::optional<float> seconds = headset->BeginFrame();
            if (!seconds) return false;
            runtime.Step(*seconds);
        }
        return true;
    }

    bool StepUntil(const std::function<bool()>& done) {
        // Gives up after 6000 frames or once the runtime ends the game, then asks the condition
        // again, so the result is right in both cases.
        for (int frame = 0; frame < 6000 && !done() && Step();) ++frame;
        return done();
    }

    void PlayThroughIntro() {
        // `WriteFile` returns something that tests true on failure, hence the negative assertion.
        // The save has to exist before the scene loads, so that the introduction counts as seen.
        ASSERT_FALSE(WriteFile(folder / "AreaUnlocks.json", R"({ "m_introSequenceSeen": true, "m_version": 1 })"));
        ASSERT_TRUE(LoadScene("start"));
        ASSERT_TRUE(StepUntil([] { return FindComponent<Intro>() && FindComponent<Intro>()->IsWaitingForInput(); }));
        right.inputs["input/a/click"] = 1;
        ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedIntro; }));
        // Lets go of the button, so that the press does not carry over into the test itself.
        right.inputs.clear();
        Step(5);
    }

    FakeHeadset::Controller& right = fake.controllers[1];
    Runtime runtime{{DefaultContentFolders(), folder.Path(), 1}};
    std::unique_ptr<Display> display = Display::Open({.size = {160, 90}});
    // Declared last and therefore destroyed first, while the display and the runtime it was
    // started with are still there.
    std::unique_ptr<OpenXrHeadset> headset;
};

TEST_F(InHeadset, PlaysTheGameAndLeavesInOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PlayThroughIntro());
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 1 / fake.refreshRate);

    // A level swing from right to left, with the handle pointing ahead and the knuckles leading.
    const Object& space = *Player::Instance->TrackingSpace();
    Grabbable& blade = Instantiate(*Content::Load<Grabbable>("templates/weapons/blade_reed"));
    right.inputs["input/squeeze/value"] = 1;
    right.grip = {Turn(kForward, -90), {0.9f, 1.3f, -0.3f}};
    Step(10);
    Player::Instance->RightHand()->ForceGrab(blade);
    Step(10);
    // Hangs the apple 0.8 to the left of a point halfway up the blade, in the path of the swing.
    const Ref<Fruit> fruit =
        FruitTest::Hang("apple", blade.Owner().TransformPoint({0, 0.5f, 0}) - space.Right() * 0.8f);
    // Moves 0.1 per frame from 0.9 to -0.9, at most about 18 frames, and stops as soon as the
    // apple is cut.
    for (; right.grip.position.x > -0.9f && !fruit->IsSliced(); Step()) right.grip.position.x -= 0.1f;
    EXPECT_TRUE(fruit->IsSliced());
    Step(90);
    EXPECT_GT(right.peakVibration, 0);
    // After 90 frames the pulse has to have ended by itself; the peak above shows that there was
    // one.
    EXPECT_FALSE(right.isVibrating);
    EXPECT_EQ(fake.controllers[0].peakVibration, 0);

    fake.wantsPictures = true;
    Step(2);
    EXPECT_EQ(fake.eyes[0].width, 96);
    EXPECT_NE(fake.eyes[0].rgba, fake.eyes[1].rgba);
    // Reads the first three bytes, the colour of the first pixel without its alpha, to show that
    // the picture is not black.
    EXPECT_GT(*std::ranges::max_element(fake.eyes[1].rgba | std::views::take(3)), 20);
    // The window mirrors the middle of the left eye, which is as wide as the window and lower.
    const NativeContext native = *NativeContext::Current();
    // The eye is 96 by 96 and the window 160 by 90, so 96 × 90 / 160 = 54 rows are shown, starting
    // at row (96 - 54) / 2 = 21. The eye's point (24, 48) becomes x = 40 and y = 90 - 27 × 90 / 54
    // = 45, with y counted from the opposite edge.
    for (const glm::ivec2& eye : {glm::ivec2(24, 48), glm::ivec2(72, 48), glm::ivec2(48, 30), glm::ivec2(48, 66)}) {
        const glm::u8vec4 shown =
            ShownPixel(native.display, native.drawable, {eye.x * 160 / 96, 90 - (eye.y - 21) * 90 / 54});
        const std::uint8_t* const seen = &fake.eyes[0].rgba[4 * (eye.y * 96 + eye.x)];
        // Scaling blends neighbouring pixels, so colours may differ by a distance of up to 20.
        EXPECT_LT(Distance(Vec3(shown), Vec3(seen[0], seen[1], seen[2])), 20) << eye.x << "," << eye.y;
    }
    Player::Instance->OverrideRenderScale(0.5f);
    Step(3);
    EXPECT_EQ(fake.eyes[1].height, 48);
    fake.wantsPictures = false;

    EXPECT_FALSE(ApplicationStateManagerBase::IsPaused());
    for (const XrSessionState away : {XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_STOPPING}) {
        fake.MoveTo(away);
        Step(3);
        EXPECT_TRUE(ApplicationStateManagerBase::IsPaused());
        // A stopped session cannot simply regain focus. It goes back to ready and is begun anew,
        // which accounts for the second `BeginSession` below.
        fake.MoveTo(away == XR_SESSION_STATE_STOPPING ? XR_SESSION_STATE_READY : XR_SESSION_STATE_FOCUSED);
        Step(3);
        EXPECT_FALSE(ApplicationStateManagerBase::IsPaused());
    }

    // Destroyed by hand, so that the milestones of the shutdown can be compared within the test.
    headset.reset();
    EXPECT_THAT(fake.milestones, ElementsAre("BeginSession", "EndSession", "BeginSession", "RequestExitSession",
                                             "EndSession", "DestroySession", "DestroyInstance"));
}

TEST_F(InHeadset, ReadsPosesInTheGamesAxesAndControlsByRole) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // OpenXR looks along -z and the game along +z, so -2 is read back as 2. Minus 90 degrees,
    // counted anticlockwise, is a turn to the right.
    fake.head = {Turn(kUp, -90), {0.5f, 1.6f, -2}};
    // A grip tilted up by 60 degrees has to come out level in the game, which turns the hand by
    // that angle.
    right.grip = {Turn(kRight, 60), {0.3f, 1, -0.4f}};
    right.inputs = {{"input/thumbstick/y", 1}, {"input/b/click", 1}};
    fake.controllers[0].isPresent = false;
    Headset::Get().Hints.cpu = SuggestedPerformance::SustainedHigh;
    fake.Recentre();
    Step(3);

    const Headset& device = Headset::Get();
    EXPECT_THAT(device.Head().position, IsNear(Vec3(0.5f, 1.6f, 2)));
    EXPECT_THAT(device.Head().rotation * kForward, IsNear(kRight));
    const TrackedController& hand = device.Controller(ControllerSide::Right);
    EXPECT_THAT(hand.Pose().position, IsNear(Vec3(0.3f, 1, 0.4f)));
    EXPECT_THAT(hand.Pose().rotation * kForward, IsNear(kForward));
    EXPECT_EQ(hand.Stick(), Vec2(0, 1));
    EXPECT_TRUE(hand.Held(ControllerButton::UpperFace));
    EXPECT_FALSE(device.Controller(ControllerSide::Left).IsConnected());
    EXPECT_EQ(device.RecentreCount(), 1);
    EXPECT_EQ(fake.cpuLevel, XR_PERF_SETTINGS_LEVEL_SUSTAINED_HIGH_EXT);
}

TEST_F(InHeadset, PointsAlongTheAimPoseAndHoldsWithTheGrip) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PlayThroughIntro());
    // A runtime whose grip runs level: a hand turned the usual way below it faces the floor, while the aim rises ahead.
    for (FakeHeadset::Controller& controller : fake.controllers) {
        // An untilted grip leaves the hand 60 degrees below level, while the aim is raised by 10.
        // The two are far enough apart to show which pose a pointer follows.
        controller.grip.orientation = {0, 0, 0, 1};
        controller.aim = {Turn(kRight, 10), {controller.grip.position.x, 1.2f, -0.4f}};
    }
    Step(10);

    const Object& space = *Player::Instance->TrackingSpace();
    const Vec3 rising = space.Rotation() * Vec3(0, std::sin(Radians(10)), std::cos(Radians(10)));
    const Object& ray = *FindComponent<VRInputModule>()->m_rayTransform;
    EXPECT_THAT(ray.Forward(), IsNear(rising));
    EXPECT_THAT(ray.Position(), IsNear(space.TransformPoint({fake.controllers[1].grip.position.x, 1.2f, 0.4f})));
    // Teleport aiming has to follow the same aim pose as the menu pointer, even while its handler
    // is inactive.
    EXPECT_THAT(FindComponent<TeleportInputHandlerThumbstick>(Inactive::Include)->GetAimData().direction,
                IsNear(rising));
    const Vec3 handForward = Player::Instance->RightHand()->Transform().Forward();
    // Sixty degrees down means a forward of about (0, -0.87, 0.5) in tracking space.
    EXPECT_THAT(handForward, IsNear(space.Rotation() * Vec3(0, -std::sin(Radians(60)), std::cos(Radians(60)))));
}

TEST_F(InHeadset, AShortPressBringsOutThePadAndAHoldOnStalledFramesLastsAsLongAsTheRuntimeSawItHeld) {
    ASSERT_FALSE(
        WriteFile(folder / "Tutorial.json", R"({ "m_version": 1, "m_hasStarted": true, "m_hasCompleted": true })"));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PlayThroughIntro());
    ASSERT_TRUE(ModalDialogQuit::Instance);
    const ButtonPress& menu = Player::Instance->LeftHandInput()->ButtonSettings;
    // Presses made before the menu button is enabled would not count, so the test waits for it.
    ASSERT_TRUE(StepUntil([&] { return menu.m_inputEnabled; }));
    FakeHeadset::Controller& left = fake.controllers[0];
    // A short press at the headset's own rate brings out the pad.
    const PadController& pad = *Player::Instance->m_pad.As<PadController>();
    left.inputs["input/menu/click"] = 1;
    // At about 90 refreshes a second this is 0.3 seconds, short enough to open the pad and not the
    // quit dialog.
    Step(27);
    left.inputs.clear();
    Step(2);
    EXPECT_TRUE(pad.InteractionHand());
    EXPECT_FALSE(ModalDialogQuit::Instance->IsActive);

    // Each frame stands for 21 refreshes, 0.23 s, of which the game counts no more than 6.
    fake.missedRefreshes = 20;
    const double start = Headset::Get().Time();
    Step();
    EXPECT_NEAR(Headset::Get().Time() - start, 21 / fake.refreshRate, 1e-6);

    left.inputs["input/menu/click"] = 1;
    // Six such frames last 1.4 seconds by the headset's clock, but at most 36 refreshes, 0.4
    // seconds, by the game's. The dialog opens only if the hold is measured by the headset's
    // clock.
    Step(6);
    left.inputs.clear();
    Step(2);
    EXPECT_TRUE(ModalDialogQuit::Instance->IsActive);
}

TEST_F(InHeadset, AssumesAFloorWhereTheRuntimeKnowsNone) {
    fake.knowsFloor = false;
    ASSERT_NO_FATAL_FAILURE(Start());
    Step(2);
    // With no floor known, the head is placed at an assumed height of 1.65 and not at zero.
    EXPECT_NEAR(Headset::Get().Head().position.y, 1.65f, 1e-3f);
}

// Resumes at the end of the frame and copies the width as it is then. The variable behind the
// pointer must outlive the routine.
Routine NoteWidthAtEndOfFrame(int* width) {
    co_await EndOfFrame();
    *width = FakeHeadset::Get().eyes[0].width;
}

TEST_F(InHeadset, ShowsThePictureBeforeTheEndOfTheFrameThoughHintsAreRefused) {
    // Performance levels are hints, so a runtime that refuses them must not keep the game from
    // starting or from running its frames.
    fake.refusesLevels = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Step(3));
    fake.wantsPictures = true;
    int width = 0;
    Object::Create("Host").AddComponent<Component>().StartRoutine(NoteWidthAtEndOfFrame(&width));
    Step();
    // The width would still be 0 if the picture reached the headset after the end of the frame.
    EXPECT_EQ(width, 96);
}

using Program = WithRuntime;

TEST_F(Program, SavesAndExitsCleanlyWhenTheHeadsetIsLost) {
    // Start-up logs its data folder once the store can be used.
    const LogListener listener([&](LogLevel, std::string_view line) {
        if (!line.starts_with("Userdata path")) return;
        // The work is queued as a system so that it runs inside a frame, with the session already
        // going, and not in the middle of start-up.
        Runtime::AddSystem(Stage::Picture, [&] {
            // Holding saves back leaves the change in memory when the headset is lost, so the file
            // can contain it only if the exit writes it out.
            PlayerDataManager::Instance().DeferSaves(true);
            PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().SetIntroSequenceSeen(true);
            fake.isLost = true;
        });
    });
    EXPECT_EQ(Play({.dataFolder = folder.Path(), .size = {160, 90}, .headset = true}), 0);
    EXPECT_THAT(ReadFile(folder / "AreaUnlocks.json").value_or(""), testing::HasSubstr("true"));
    // No `EndSession` is expected: a lost session is destroyed without being ended.
    EXPECT_THAT(fake.milestones, ElementsAre("BeginSession", "DestroySession", "DestroyInstance"));
}

TEST_F(Program, ExitsWithAFailureWhenTheRuntimeBreaksDown) {
    fake.isBroken = true;
    const ExpectedErrors errors{"XR_ERROR_RUNTIME_FAILURE"};
    EXPECT_EQ(Play({.dataFolder = folder.Path(), .size = {160, 90}, .headset = true}), 1);
}

TEST_F(Program, FallsBackOnTheDesktopUnlessAHeadsetIsDemanded) {
    fake.isPluggedIn = false;
    // Without an explicit demand, a missing headset is no error; the game runs its two frames on
    // the desktop and returns 0.
    EXPECT_EQ(Play({.dataFolder = folder.Path(), .size = {160, 90}, .frames = 2}), 0);
    const ExpectedErrors errors{"plug one in"};
    // The same situation with a headset demanded has to fail, with a message that tells the player
    // what to do.
    EXPECT_EQ(Play({.dataFolder = folder.Path(), .headset = true}), 1);
}

}  // namespace
}  // namespace orvex
