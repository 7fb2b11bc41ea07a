/*
 * Checks the pad on the game's own player template, from the settings button through to what each
 * peer shows. The host toggles the pad or sets the block on its copy of the player, and the tests
 * wait until the peers agree before they look at hands, models and holograms. Waits for closing
 * include the flight home, since a pad that is no longer open may still be on its way.
 */
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/pad/synced_pad_controller_local.h"
#include "multiplayer/pad/synced_pad_controller_remote.h"
#include "multiplayer/pad/synced_pad_hologram.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_player.h"
#include "ui/pad/device/pad_input.h"

namespace orvex {
namespace {

using engine::net::Runner;

/// Players as the game makes them, with their pads as content makes them.
class PlayerPadTest : public PlayerSessionTest {
protected:
    PlayerPadTest() {
        // The session spawns players from this name, so pointing it at the real template puts the
        // game's player into the test.
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
    }

    NetworkPlayer& PlayerOf(Runner& viewer, Runner& owner) { return PlayerPart<NetworkPlayer>(viewer, owner); }
    NetworkPad& PadOf(Runner& viewer, Runner& owner) { return *PlayerOf(viewer, owner).Pad(); }
    bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
        // The default of 3 s leaves room for an opening or a whole flight to reach every peer.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) Run(1.0 / 60);
        return done();
    }
};

TEST_F(PlayerPadTest, TheSettingsButtonOpensAPlayersPadForEveryoneAndLettingGoSendsItHome) {
    StartSession(2);
    Runner& owner = Client(0);
    Run(1);
    // Applies the test to each peer's own copy of the owner's pad; a single peer that lags behind
    // makes it false.
    const auto everyone = [&](const std::function<bool(NetworkPad&)>& test) {
        return std::ranges::all_of(runners, [&](Runner* viewer) { return test(PadOf(*viewer, owner)); });
    };
    // The controller is tested first because a pad may not have one yet, and the model is reached
    // through it.
    ASSERT_TRUE(
        everyone([](NetworkPad& pad) { return pad.Controller() && !pad.Controller()->Model()->IsActiveSelf(); }));
    EXPECT_NE(dynamic_cast<SyncedPadControllerLocal*>(PadOf(owner, owner).Controller().Get()), nullptr);
    EXPECT_NE(dynamic_cast<SyncedPadControllerRemote*>(PadOf(Host(), owner).Controller().Get()), nullptr);

    // One call for both directions: it opens the closed pad here and closes the open one further
    // down.
    PlayerOf(Host(), owner).TogglePad();
    ASSERT_TRUE(RunUntil([&] { return everyone([](NetworkPad& pad) { return pad.IsOpen(); }); }));
    for (Runner* viewer : runners) {
        NetworkPad& pad = PadOf(*viewer, owner);
        EXPECT_TRUE(pad.Controller()->Model()->IsActiveSelf());
        EXPECT_EQ(pad.CurrentHand(), PlayerOf(*viewer, owner).UndominantHand()) << "the hand that does not move";
    }
    // Others see no screen on it, nor a dark face where its owner sees the screen.
    const auto& colours =
        PadOf(Host(), owner).Controller()->Model()->GetComponent<MeshRenderer>()->GetMesh()->Data().colors;
    ASSERT_FALSE(colours.empty());
    // Judges a vertex by its brightest channel, so (90, 10, 10) passes and (80, 80, 80), exactly
    // 0x50, fails.
    EXPECT_TRUE(std::ranges::all_of(
        colours, [](glm::u8vec4 colour) { return std::max({colour.r, colour.g, colour.b}) > 0x50; }));
    // Kept past the closing on purpose: the same controller serves the pad open and closed, and
    // its input is checked again at the end.
    auto& local = dynamic_cast<SyncedPadControllerLocal&>(*PadOf(owner, owner).Controller());
    EXPECT_TRUE(local.Input().InputEnabled());
    EXPECT_EQ(local.InteractionHand().Get(), PlayerOf(owner, owner).DominantHand().Get());

    PlayerOf(Host(), owner).TogglePad();
    ASSERT_TRUE(RunUntil([&] { return everyone([](NetworkPad& pad) { return !pad.IsOpen() && !pad.IsClosing(); }); }));
    for (Runner* viewer : runners) EXPECT_FALSE(PadOf(*viewer, owner).Controller()->Model()->IsActiveSelf());
    EXPECT_FALSE(local.Input().InputEnabled());
    const Object& anchor = PlayerPart<SyncedPadHologram>(Host(), owner).Owner();
    EXPECT_LT(Distance(PadOf(Host(), owner).Owner().Position(), anchor.Position()), 1e-4F) << "on its anchor";
}

TEST_F(PlayerPadTest, ASettingsBlockClosesAnOpenPadAsTheButtonDoesAndHidesItUntilReleased) {
    StartSession(1);
    Runner& owner = Host();  // Whose rig this process builds; a client's block closes its pad through the host.
    Run(1);
    PlayerOf(Host(), owner).TogglePad();
    ASSERT_TRUE(RunUntil([&] { return PadOf(owner, owner).IsOpen() && PadOf(Client(0), owner).IsOpen(); }));
    // Looked up while the pad is open and the hologram may be inactive, then watched through the
    // block and its release.
    const Object& hologram = *PadOf(owner, owner).Controller()->Owner().FindDescendant("Hologram");

    PlayerOf(Host(), owner).SettingsBlock = true;
    // Two peers and two conditions: the client must have heard of the closing, and the owner's
    // flight must be over, before the model can be expected hidden.
    ASSERT_TRUE(RunUntil([&] { return !PadOf(Client(0), owner).IsOpen() && !PadOf(owner, owner).IsClosing(); }));
    EXPECT_EQ(PadOf(Host(), owner).NetworkGrabbable()->CurrentState(), GrabbableState::Resting);
    EXPECT_FALSE(PadOf(owner, owner).Controller()->Model()->IsActiveSelf());
    EXPECT_FALSE(hologram.IsActiveSelf()) << "a blocked pad shows no hologram either";

    PlayerOf(Host(), owner).SettingsBlock = false;
    // No wait on a condition here: the hologram has to be back within 0.2 s of the release,
    // without the pad being opened again.
    Run(0.2);
    EXPECT_TRUE(hologram.IsActiveSelf());
}

}  // namespace
}  // namespace orvex
