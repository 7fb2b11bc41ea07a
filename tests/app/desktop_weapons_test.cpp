/*
 * Checks blades, bows and a crossbow as the mouse and keys drive them. Hand spawns a weapon and
 * puts it straight into a hand, the mouse helpers post input frame by frame, and the results are
 * read from the cuts and from recorded game events. Recorded lists go on growing through a test,
 * so tests that repeat a case compare with the size noted before it, or clear the cuts first.
 */
#include "app/desktop/desktop_headset.h"
#include "core/events/gameplay_events.h"
#include "engine/input/headset.h"
#include "engine/render/components/camera.h"
#include "engine/ui/controls/button.h"
#include "gameplay/weapons/crossbow/crossbow.h"
#include "support/game/weapon_test.h"

namespace orvex {
namespace {

/// Weapons in hands that only the mouse and the keyboard move.
class DesktopWeaponsTest : public WeaponTest {
protected:
    DesktopWeaponsTest() { Headset::Get().Use<DesktopHeadset>(); }

    // Release is barred after the grab, because no button is down to keep the hand closed and the
    // weapon could drop at once. A test that wants the hand empty must lift the bar or call
    // ReleaseCurrentlyGrabbedObject. The 0.3 seconds let the weapon settle in the hand.
    template <class Weapon>
    Weapon& Hand(HandSide side, std::string_view name) {
        Weapon& weapon = SpawnWeapon<Weapon>(name);
        Grabbable& grabbable = *weapon.template GetComponent<Grabbable>();
        HandOn(side).ForceGrab(grabbable);
        grabbable.CanBeReleased = false;
        StepSeconds(0.3F);
        return weapon;
    }

    static Vec2 OnScreen(Vec3 point) { return Vec2(Camera::Main()->WorldToScreenPoint(point)); }

    // Speed follows from both the frame count and the frame time, so a stroke of equal duration
    // can be played at different frame rates.
    void MoveMouse(Vec2 to, int frames, float frameTime = kFrameTime) {
        const Vec2 from = input.MousePosition();
        for (int frame = 1; frame <= frames; ++frame) {
            const Vec2 position = Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
            input.Post({WindowEvent::Kind::MouseMoved, 0, position, position - input.MousePosition()});
            Step(1, frameTime);
        }
    }

    // Press and release fall in separate frames, so the game sees the button down for one frame.
    void ClickMouse() {
        input.PostButton(MouseButton::Left, true);
        Step();
        input.PostButton(MouseButton::Left, false);
        Step();
    }

    DesktopInput& input = DesktopInput::Get();
};

TEST_F(DesktopWeaponsTest, AFlickInAnyDirectionCutsWhatTheCursorCrossesAndNothingBeside) {
    Hand<Blade>(kRightHand, "blade_reed");
    for (const float fps : {72.0F, 24.0F}) {
        for (const Vec3& place : {Vec3(0, 1.7F, 0.7F), Vec3(-0.5F, 1.85F, 0.75F), Vec3(0.45F, 1.4F, 0.85F)}) {
            for (int degrees = 0; degrees < 360; degrees += 45) {
                SCOPED_TRACE(fmt::format("{} at {} degrees and {} Hz", place, degrees, fps));
                // The direction of the stroke, turned in the plane that faces the player: 0
                // degrees is to the right, and the others follow in steps of 45.
                const Vec3 way = AngleAxis(static_cast<float>(degrees), kForward) * kRight;
                // It comes from the far side, so that each flick begins by turning the blade over.
                MoveMouse(OnScreen(place), 5);
                MoveMouse(OnScreen(place) - Vec2(way) * 110.0F, 5);
                Step(10);
                // Cleared, and the fruit hung, only after the wind-up, which passes over the same
                // place and could cut it.
                cuts.clear();
                Hang("apple", place);
                // Hangs 0.35 m to the side of the stroke, at right angles to it, so a cut that
                // reaches too wide shows up here.
                const Ref<Fruit> beside = Hang("apple", place + Cross(way, kForward) * 0.35F);
                // The 220 pixels always take an eighth of a second: 9 frames at 72 Hz, 3 at 24 Hz.
                // At the low rate the blade moves far in each frame and must still cut what lies
                // between.
                MoveMouse(OnScreen(place) + Vec2(way) * 110.0F, RoundToInt(fps / 8), 1 / fps);
                Step(6);
                EXPECT_EQ(cuts.size(), 1U);
                EXPECT_TRUE(beside->IsLive && !beside->IsSliced());
                // The fruit beside is still whole and would hang in the way of the next direction.
                Manager().DestroyAllFruit(true);
            }
        }
    }
}

TEST_F(DesktopWeaponsTest, ASlowMouseCutsNothingAndARestingOneClosesTheCombo) {
    Hand<Blade>(kLeftHand, "blade_reed");
    // Tab stays down for the rest of the test, so that the mouse moves the left hand and its blade
    // instead of the right.
    input.PostKey(Key::Tab, true);
    const Vec2 left = OnScreen({-0.6F, 1.65F, 0.8F});
    const Vec2 right = OnScreen({0.6F, 1.65F, 0.8F});
    // Goes to the starting side before the apple is hung, as this quicker move would pass through
    // it.
    MoveMouse(right, 30);
    Hang("apple", {0, 1.65F, 0.8F});
    // The two ends are 1.2 m apart, so 200 frames make about 6 mm a frame. The 14 frames of the
    // later sweep make about 86 mm.
    MoveMouse(left, 200);
    EXPECT_TRUE(cuts.empty());

    Manager().DestroyAllFruit(true);
    const auto& combos = Record<GameEventCombo>();
    for (const float x : {-0.3F, 0.0F, 0.3F}) Hang("apple", {x, 1.65F, 0.8F});
    MoveMouse(right, 14);
    // The combo is reported once the blade has rested, so the wait has to come before the count.
    StepSeconds(0.6F);
    ASSERT_EQ(combos.size(), 1U);
    EXPECT_EQ(combos[0].m_fruitsSliced, 3);
}

TEST_F(DesktopWeaponsTest, AHandKeptClosedHoldsItsBladeThroughAPressAndOpensOnceTheGameTakesIt) {
    const TrackedController& right = Headset::Get().Controller(ControllerSide::Right);
    const Ref<Grabbable> blade = Hand<Blade>(kRightHand, "blade_reed").GetComponent<Grabbable>();
    // Lifts the bar that Hand set, so that the blade stays only as long as the grip holds it.
    blade->CanBeReleased = true;
    // Both events go in before a single step, so a key that is down for less than a frame has to
    // count too.
    const auto tapG = [&] {
        input.PostKey(Key::G, true);
        input.PostKey(Key::G, false);
        Step();
    };
    tapG();
    input.PostButton(MouseButton::Right, true);
    Step();
    EXPECT_TRUE(right.Held(ControllerButton::Grip));
    EXPECT_EQ(HeldBy(kRightHand), blade);
    input.PostButton(MouseButton::Right, false);
    Step();
    // Sets up the closed hand again after the button has come up; the two assertions confirm it
    // before the game takes the blade.
    HandOn(kRightHand).ForceGrab(*blade);
    tapG();
    Step();
    ASSERT_EQ(HeldBy(kRightHand), blade);
    ASSERT_TRUE(right.Held(ControllerButton::Grip));

    // The game takes the blade from a hand that G keeps closed, as at the end of a game: the hand opens, and the next
    // G closes it.
    HandOn(kRightHand).ReleaseCurrentlyGrabbedObject(true);
    // Switched off as well, so that the blade is gone and not merely within reach of the hand.
    blade->Owner().SetActive(false);
    Step(2);
    ASSERT_FALSE(HeldBy(kRightHand));
    EXPECT_FALSE(right.Held(ControllerButton::Grip));
    tapG();
    // Down holds for the frame of the change, so it is read straight after the one step in tapG.
    EXPECT_TRUE(right.Down(ControllerButton::Grip));

    // Kept closed on nothing, it grips afresh on a press.
    input.PostButton(MouseButton::Right, true);
    Step();
    // The grip has to read open for one frame, since a hand that is already closed could give no
    // new Down to grab with.
    EXPECT_FALSE(right.Held(ControllerButton::Grip));
    Step();
    EXPECT_TRUE(right.Down(ControllerButton::Grip));
}

TEST_F(DesktopWeaponsTest, TheButtonDrawsABowInEitherHandAndShootsAtTheCursor) {
    const auto& shots = Record<GameEventArrowShot>();
    for (const HandSide side : {kLeftHand, kRightHand}) {
        Hand<Component>(side, "bow_willow");
        for (const Vec3& place : {Vec3(-1, 2.2F, 2.5F), Vec3(6, 5, 14)}) {
            SCOPED_TRACE(fmt::format("{} with the {} hand", place, EnumName(side)));
            cuts.clear();
            // Shots are counted from here, because the recorded list is not cleared along with the
            // cuts.
            const size_t before = shots.size();
            Hang("apple", place);
            input.PostButton(MouseButton::Left, true);
            MoveMouse(OnScreen(place), 20);
            StepSeconds(1);
            // A second with the button held must loose nothing: the arrow leaves on release.
            EXPECT_EQ(shots.size(), before);
            input.PostButton(MouseButton::Left, false);
            StepSeconds(0.6F);
            EXPECT_EQ(cuts.size(), 1U);

            Hang("apple", place);
            // The cursor is still on the place, so a mere click has to draw, aim and shoot by
            // itself, hence the longer wait.
            ClickMouse();
            StepSeconds(1.2F);
            EXPECT_EQ(cuts.size(), 2U);
            EXPECT_EQ(shots.size(), before + 2);
        }
        HandOn(side).ReleaseCurrentlyGrabbedObject(true);
    }
}

TEST_F(DesktopWeaponsTest, ABowRestsBetweenShotsAndTheButtonClicksAScreen) {
    const auto& shots = Record<GameEventArrowShot>();
    const Ref<Button> button = &Spawn<Button>(R"({ "from": "@templates/ui/board", "position": [0, 1.5, 2],
                                                  "children": [{ "from": "@templates/ui/button" }] })");
    int clicks = 0;
    button->OnClick().Subscribe(&listener, [&clicks] { ++clicks; });
    // The right hand is the one that the mouse moves, so a bow in it would otherwise hang before the screen.
    for (const HandSide side : {kLeftHand, kRightHand}) {
        SCOPED_TRACE(EnumName(side));
        Hand<Component>(side, "bow_willow");
        // How far the hand is below the eye, in metres: above 0.35 the bow rests, below 0.3 it is
        // raised to draw.
        const auto handBelowEye = [side] {
            return Camera::Main()->Owner().Position().y - HandOn(side).Owner().Position().y;
        };
        clicks = 0;
        const size_t before = shots.size();
        MoveMouse(OnScreen(button->Owner().Position()), 10);
        StepSeconds(0.5F);
        EXPECT_GT(handBelowEye(), 0.35F);
        ClickMouse();
        StepSeconds(0.5F);
        EXPECT_EQ(clicks, 1);
        // A click on the screen belongs to the button, so it must not cost an arrow.
        EXPECT_EQ(shots.size(), before);

        // Off the screen it rests low too, between shots, and comes up to draw.
        const Vec3 beside = button->Owner().Position() + Vec3(1.5F, 0, 0);
        MoveMouse(OnScreen(beside), 10);
        StepSeconds(0.5F);
        EXPECT_GT(handBelowEye(), 0.35F);
        input.PostButton(MouseButton::Left, true);
        // Read while the button is still down, as the hand sinks again after the shot.
        StepSeconds(0.4F);
        EXPECT_LT(handBelowEye(), 0.3F);
        input.PostButton(MouseButton::Left, false);
        StepSeconds(1.2F);
        EXPECT_EQ(shots.size(), before + 1);
        EXPECT_GT(handBelowEye(), 0.35F);
        HandOn(side).ReleaseCurrentlyGrabbedObject(true);
        Step();
    }
}

TEST_F(DesktopWeaponsTest, ACrossbowShootsAtTheCursorAndAKeyReloadsIt) {
    const CrossBow& crossbow = Hand<CrossBow>(kRightHand, "crossbow");
    for (const Vec3& place : {Vec3(-1, 2.2F, 2), Vec3(6, 5, 14)}) {
        Hang("apple", place);
        MoveMouse(OnScreen(place), 5);
        // Gives the crossbow time to come round to the cursor before the click.
        Step(12);
        ClickMouse();
        StepSeconds(0.4F);
    }
    EXPECT_EQ(cuts.size(), 2U);
    // Ten left after two shots, so it has to start with 12 and use one for each.
    EXPECT_EQ(crossbow.CurrentAmmo(), 10);

    input.PostKey(Key::Q, true);
    input.PostKey(Key::Q, false);
    StepSeconds(0.7F);
    EXPECT_TRUE(crossbow.IsFull());
    // The cursor still rests on the last place, 5 m up, so after the reload the crossbow must
    // point upwards again.
    EXPECT_GT(crossbow.Owner().Forward().y, 0);
}

}  // namespace
}  // namespace orvex
