/*
 * Drives the content's local pad directly, with no session, and checks what its owner gets from
 * it: the pointing hand, the input switch, the hologram, the time open and the presses on the
 * screen. The fixture builds two hands and one pad; a test then hands Open the holding hand, steps
 * frames, and calls PadRender, Close and CloseImmediately itself where it needs them. The poke
 * test depends on the order of finger positions and openings, because a press counts only when the
 * fingertip comes from the front.
 */
#include "engine/content/content.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/pad/synced_pad_controller_local.h"
#include "multiplayer/players/network_hand.h"
#include "player/rig/player.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"
#include "ui/pad/device/pad_input.h"
#include "ui/pad/device/pad_reach.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {
namespace {

/// The owner's pad as content makes it, opened and closed by hand, outside a session.
class LocalPadTest : public Platform::PlatformTest {
protected:
    LocalPadTest() {
        StartPlatform();
        // Drops what start-up recorded, so that the tests count only the pad's own records.
        analytics.Take();
        // Tracking is off, so the hands stay where a test puts them. Left has the point, half a
        // unit above it, that the screen follows; Right has the small trigger sphere that pokes.
        Spawn(R"({ "name": "Hands", "NetworkObject": {}, "children": [
            { "name": "Left", "NetworkTransform": {}, "NetworkHand": { "m_padFollowTransform": "PadFollow" },
              "ControllerInput": { "enabled": false, "m_handSide": "Left", "m_enableTracking": false },
              "children": [{ "name": "PadFollow", "position": [0, 0.5, 0] }] },
            { "name": "Right", "layer": "HandRight", "NetworkTransform": {}, "NetworkHand": { "m_uiToucher": "Fingertip" },
              "ControllerInput": { "enabled": false, "m_handSide": "Right", "m_enableTracking": false },
              "children": [{ "name": "Fingertip", "layer": "HandRight",
                "Rigidbody": { "m_isKinematic": true, "m_useGravity": false },
                "SphereCollider": { "m_radius": 0.01, "m_isTrigger": true }, "UIToucher": {} }] }
        ] })");
        pad = &Spawn<SyncedPadControllerLocal>(R"({ "from": "@templates/multiplayer/pad/local_pad" })");
        Step(2);
    }

    static NetworkHand& Hand(std::string_view name) { return *Find(name).GetComponent<NetworkHand>(); }
    // Takes all that was recorded so far and drops the records of other names, so a test asks for
    // each name right after the step that should send it.
    std::vector<AnalyticsRecorder::Record> Sent(std::string_view name) {
        std::vector<AnalyticsRecorder::Record> found;
        for (AnalyticsRecorder::Record& record : analytics.Take()) {
            if (record.Name() == name) found.push_back(std::move(record));
        }
        return found;
    }

    AnalyticsRecorder analytics;
    SyncedPadControllerLocal* pad = nullptr;
};

TEST_F(LocalPadTest, OpeningPointsTheOtherHandAndClosingReportsTheTimeOpen) {
    pad->Open(Hand("Left"));
    EXPECT_EQ(pad->InteractionHand().Get(), &Hand("Right"));
    EXPECT_TRUE(pad->Input().InputEnabled());
    EXPECT_FALSE(pad->Owner().Find("Hologram")->IsActiveSelf());
    EXPECT_EQ(Sent("PadOpened").size(), 1U);
    StepSeconds(0.5F);
    pad->PadRender();
    EXPECT_LT(Distance(Find("PadScreen").Position(), Find("PadFollow").Position()), 1e-5F)
        << "the screen follows the holding hand";
    EXPECT_NEAR(pad->TimeOpen(), 0.5F, 0.02F);

    pad->Close();
    // Close alone must already have sent the record and switched input off; the body, the hologram
    // and the screen are looked at after CloseImmediately.
    const auto closed = Sent("PadClosed");
    ASSERT_EQ(closed.size(), 1U);
    EXPECT_NEAR(closed[0]["timeSpentInPad"]["float_value"].AsDouble(), 0.5, 0.02);
    EXPECT_FALSE(pad->Input().InputEnabled());
    pad->CloseImmediately(false);
    EXPECT_TRUE(pad->Owner().Find("Hologram")->IsActiveSelf());
    EXPECT_FALSE(pad->Model()->IsActiveSelf());
    EXPECT_LT(Find("PadScreen").Position().y, -1000) << "out of sight";
}

TEST_F(LocalPadTest, TimeOpenLeavesOutTeleports) {
    Spawn(R"({ "from": "@templates/audio/audio" })");
    Spawn(R"({ "from": "@templates/player/rig" })");
    Step(2);
    pad->Open(Hand("Left"));
    StepSeconds(0.3F);
    Object& there = Spawn(R"({ "name": "There", "position": [3, 0, 0] })");
    Player::Instance->Teleport(AreaType::Unknown,
                               {.fadeInTime = 0.25F, .fadeOutTime = 0.25F, .customLocation = &there});
    ASSERT_TRUE(Player::Instance->IsTeleporting());
    ASSERT_TRUE(StepUntil([] { return !Player::Instance->IsTeleporting(); }, 5));
    StepSeconds(0.2F);
    // 0.3 s before the teleport and 0.2 s after it make 0.5; with the two fades of 0.25 s counted,
    // it would be near 1.
    EXPECT_NEAR(pad->TimeOpen(), 0.5F, 0.05F);
}

TEST_F(LocalPadTest, OpenedAroundTheFingertipItWaitsForAPokeFromTheFront) {
    using enum PadInput::InputStateType;
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            Step();
            pad->PadRender();
        }
    };
    StepSeconds(2);  // Past the screen's start-up, which shows every panel once.
    // Held up with its screen towards the eyes.
    Find("Left").SetRotation(AngleAxis(60, kRight));
    pad->Open(Hand("Left"));
    frames(2);
    const Vec3 out = pad->Input().HitPlane().Forward();
    ASSERT_GT(out.y, 0.3F) << "the screen looks up";
    const Vec3 button = Find("MapButton").Position();
    // Depth runs against `out`, so 0.1 lies behind the screen. The fingertip sits at the hand's
    // origin, so placing the hand places the tip exactly.
    const auto tipAt = [&](float depth) { Find("Right").SetPosition(button - out * depth); };

    // Put away with the finger behind the screen, or hovering before it, and taken out with the finger behind the
    // map's button.
    for (const float before : {0.1F, kPadHoverDepth}) {
        tipAt(before);
        frames(3);
        pad->Close();
        pad->CloseImmediately(false);
        tipAt(kPadPokeDepth);
        Step(2);
        pad->Open(Hand("Left"));
        frames(10);
        EXPECT_EQ(pad->Input().InputState(), Invalid) << before;
        EXPECT_EQ(*PadUIController::CurrentPanel, PadPanelType::Main) << before;
    }

    // The same final depth as in the loop, but reached from the hover depth while the pad is open,
    // which is what makes it a press.
    tipAt(kPadHoverDepth);
    frames(3);
    tipAt(kPadPokeDepth);
    frames(3);
    EXPECT_EQ(*PadUIController::CurrentPanel, PadPanelType::Map) << "a poke from the front presses";
}

TEST_F(LocalPadTest, BlockedVisualsHideTheBodyAndTheHologram) {
    pad->Open(Hand("Right"));
    pad->SetPadVisuals(false);
    EXPECT_FALSE(pad->Model()->IsActiveSelf());
    EXPECT_FALSE(pad->Owner().Find("Hologram")->IsActiveSelf());
    pad->SetPadVisuals(true);
    EXPECT_TRUE(pad->Owner().Find("Hologram")->IsActiveSelf());
}

}  // namespace
}  // namespace orvex
