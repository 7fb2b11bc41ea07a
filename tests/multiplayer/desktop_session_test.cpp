/*
 * Plays a hosted session through the desktop headset, turning posted mouse and key events into
 * hand movement, swings, shots and presses on the pad. The fixture defines the network templates,
 * lays a floor and selects the desktop headset before it starts the session, and each test then
 * works on the host's own player. Weapons are spawned straight into the right hand, the one the
 * mouse moves. Input is only posted, so a test has to run some frames before it checks what came
 * of it.
 */
#include <gtest/gtest.h>

#include "app/desktop/desktop_headset.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/input/headset.h"
#include "engine/net/runner.h"
#include "engine/render/components/camera.h"
#include "engine/ui/rect_transform.h"
#include "multiplayer/blades/network_blade.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/pad/synced_pad_controller_local.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/weapons/network_bow.h"
#include "multiplayer/weapons/projectile_manager.h"
#include "player/rig/player.h"
#include "player_session.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {
namespace {

using engine::net::Runner;

/// A host alone in a session, played with the mouse and the keyboard.
class DesktopSessionTest : public PlayerSessionTest {
protected:
    DesktopSessionTest() {
        // The player and both weapons that the tests spawn are listed here as the session's
        // network templates. These definitions must be in place before StartSession below.
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/blade_reed",
                            "@templates/multiplayer/weapons/bow_willow"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        // A floor 1 m thick with its centre at -0.5, so its top lies at height 0.
        Spawn(R"({ "layer": "Environment", "BoxCollider": { "m_size": [40, 1, 40], "m_center": [0, -0.5, 0] } })");
        Headset::Get().Use<DesktopHeadset>();
        StartSession(0);
        Run(0.5);
    }

    NetworkPlayer& Own() { return PlayerPart<NetworkPlayer>(Host(), Host()); }

    /// The mouse's hand takes a copy of the template's networked weapon.
    template <class Weapon>
    Weapon& Wield(std::string_view path) {
        // The template's own grabbable serves only as the source; what the test gets is the
        // networked copy in the hand.
        const auto& source = *engine::Content::Load<Object>(path)->GetComponent<NetworkGrabbable>();
        NetworkGrabbable* held = Own().SpawnInHand(*Own().RightNetworkHand(), source);
        EXPECT_TRUE(held);
        Run(0.5);
        // The cast to a reference throws if the spawned object is of another kind than the test
        // asked for.
        return dynamic_cast<Weapon&>(*held);
    }

    // Spreads the way evenly over the frames, at 60 a second, because the speed of the hand
    // matters as much as where it ends. 400 pixels in 4 frames are 100 pixels a frame.
    void MoveMouse(Vec2 position, int frames) {
        const Vec2 from = input.MousePosition();
        for (int frame = 1; frame <= frames; ++frame) {
            const Vec2 to = Lerp(from, position, static_cast<float>(frame) / static_cast<float>(frames));
            // The delta is taken from the mouse's current position, so it has to be worked out
            // before this event moves the mouse.
            input.Post({WindowEvent::Kind::MouseMoved, 0, to, to - input.MousePosition()});
            Run(1.0 / 60);
        }
    }

    DesktopInput& input = DesktopInput::Get();
};

TEST_F(DesktopSessionTest, TheBladeOfASessionCrossesTheCursorsLineAndAFlickSwingsIt) {
    NetworkBlade& blade = Wield<NetworkBlade>("templates/multiplayer/blade_reed");
    const Vec2 middle = input.ScreenSize() / 2.0F;
    MoveMouse(middle, 10);
    // The steel crosses the line of sight where the fruit fly, as a blade held alone does.
    const Camera& camera = *Camera::Main();
    const Ray sight = camera.ScreenPointToRay(middle);
    const Object& steel = *blade.Owner().Find("Edge");
    const Vec3 toSteel = steel.Position() - sight.origin;
    // Taking away the part of the offset that runs along the sight leaves the distance to the
    // line. With the sight along z, an offset of (0.1, 0, 2) leaves 0.1, which is within the
    // limit.
    EXPECT_LT(Length(toSteel - sight.direction * Dot(toSteel, sight.direction)), 0.15F);
    EXPECT_EQ(blade.SliceState.Get(), Blade::SliceState::Idle);

    bool swung = false;
    MoveMouse(middle - Vec2(200, 0), 6);
    for (int frame = 0; frame < 4 && !swung; ++frame) {
        // After the first move to the left, each stroke crosses 400 pixels in 4 frames, by turns
        // to the right and to the left. The blade is looked at after each stroke, and the first
        // swing seen ends the loop.
        MoveMouse(middle + Vec2(frame % 2 == 0 ? 200 : -200, 0), 4);
        swung = blade.SliceState.Get() != Blade::SliceState::Idle || blade.SliceSpeedValue() > 3;
    }
    EXPECT_TRUE(swung) << "the tip moved at " << blade.SliceSpeedValue() << " m/s";
}

TEST_F(DesktopSessionTest, AClickDrawsTheBowOfASessionAndLoosesAnArrow) {
    NetworkBow& bow = Wield<NetworkBow>("templates/multiplayer/weapons/bow_willow");
    MoveMouse(input.ScreenSize() * Vec2(0.5F, 0.4F), 10);
    const ProjectileManager& ring = *Own().Owner().GetComponentInChildren<ProjectileManager>();
    // The count is compared with its value before the click, so the check does not depend on where
    // it starts.
    const int before = ring.ProjectileCount.Get();

    input.PostButton(MouseButton::Left, true);
    // The button stays down for two frames, a short click; the draw and the shot play out after it
    // is released.
    Run(2.0 / 60);
    input.PostButton(MouseButton::Left, false);
    bool drew = false;
    for (int frame = 0; frame < 90; ++frame) {
        Run(1.0 / 60);
        // The pull begins and ends within these 90 frames, 1.5 seconds, so it is gathered frame by
        // frame; a single look at the end would miss it.
        drew |= bow.IsPulling.Get();
    }
    EXPECT_TRUE(drew) << "the other hand took the string";
    EXPECT_EQ(ring.ProjectileCount.Get(), before + 1);
    EXPECT_FALSE(bow.IsPulling.Get());
}

TEST_F(DesktopSessionTest, AHandKeptClosedOnWhatTheHostTakesAwayOpens) {
    Wield<NetworkBlade>("templates/multiplayer/blade_reed");
    const TrackedController& right = Headset::Get().Controller(ControllerSide::Right);
    input.PostKey(Key::G, true);
    input.PostKey(Key::G, false);
    Run(0.2);
    // G has already been released here, yet the grip is still held: the key toggles the hand,
    // which is why something else has to open it when the blade is gone.
    ASSERT_TRUE(right.Held(ControllerButton::Grip));

    Own().Despawn(*Own().RightNetworkHand());
    Run(0.5);
    EXPECT_FALSE(Own().RightNetworkHand()->CurrentGrabbable());
    EXPECT_FALSE(right.Held(ControllerButton::Grip)) << "the next G closes it again";
}

TEST_F(DesktopSessionTest, PIsHeldUpToBeReadAndClicksPokeThePadOfASession) {
    const auto press = [&](Key key) {
        input.PostKey(key, true);
        input.PostKey(key, false);
        // The wait gives the pad time to open or close before the test goes on.
        Run(0.7);
    };
    press(Key::P);
    NetworkPad& pad = *Own().Pad();
    ASSERT_TRUE(pad.IsOpen());
    const auto& local = dynamic_cast<SyncedPadControllerLocal&>(*pad.Controller());
    ASSERT_TRUE(local.InteractionHand());
    const Object* screen = nullptr;
    for (const Ref<PadUIController>& each : FindComponents<PadUIController>()) {
        // Picks the panel whose controller sits on the very object of this player's pad, by
        // address, so that another pad's panel in the scene is not taken for it.
        if (each->PadController() && &each->PadController()->Transform() == &local.Owner()) screen = &each->Owner();
    }
    ASSERT_TRUE(screen);
    const auto clickOn = [&](std::string_view name) {
        const Object* control = nullptr;
        for (const Ref<RectTransform>& each : screen->GetComponentsInChildren<RectTransform>()) {
            // The search does not stop at a match, so of several controls with this name the last
            // one found is clicked.
            if (each->Owner().Name() == name) control = &each->Owner();
        }
        ASSERT_TRUE(control) << name;
        // The middle of the control goes from its own rectangle to the world and then to the
        // screen, so the click lands on it wherever the pad is held.
        const Vec3 middle = control->TransformPoint({control->GetComponent<RectTransform>()->LocalRect().Center(), 0});
        const Vec2 position(Camera::Main()->WorldToScreenPoint(middle));
        // Clamping leaves a point on the screen unchanged. On a screen 800 wide, an x of 850 would
        // become 800 and the two would differ.
        ASSERT_EQ(position, glm::clamp(position, Vec2(0), input.ScreenSize())) << name << " is in view";
        MoveMouse(position, 10);
        input.PostButton(MouseButton::Left, true);
        Run(1.0 / 60);
        input.PostButton(MouseButton::Left, false);
        // The poke takes longer than the click that starts it, so the panel is checked only after
        // this wait.
        Run(1.2);
    };
    clickOn("SessionButton");
    EXPECT_EQ(*PadUIController::CurrentPanel, PadPanelType::Multiplayer);
    clickOn("SettingsButton");
    EXPECT_EQ(*PadUIController::CurrentPanel, PadPanelType::Settings);
    press(Key::P);
    EXPECT_FALSE(pad.IsOpen());
}

}  // namespace
}  // namespace orvex
