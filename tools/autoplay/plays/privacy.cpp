#include <algorithm>
#include <cstdio>

#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/online.h"
#include "autoplay/play.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "engine/render/render_settings.h"
#include "engine/text/text_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/comfort/personal_space_protector.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/remote_player.h"
#include "multiplayer/session/player_board_item.h"
#include "multiplayer/spawners/synced_grabbable_spawner.h"
#include "multiplayer/spawners/synced_spawner.h"
#include "world/effects/effect_endings.h"

// Two players in a private room of the Social Hall. Petals greet the guest as it arrives, and the hall's fruit basket
// fills once the guest stands by it. The guest takes a reed blade from the pavilion's table, which
// lays another down, and comes to stand before the host at the player board. The host hides the guest with the
// board's toggle: nothing of the guest may be drawn any more, the avatar, the hands, the name and the blade in its
// hand, until the host shows the guest again. Then the host switches personal space on, and the guest steps up close
// with the blade raised: its avatar and the blade fade before the host's eyes.

using namespace orvex;
using namespace orvex::autoplay;

namespace {

constexpr float kSecondsForTheRoom = 900;
constexpr float kSecondsForAStep = 120;
constexpr float kApart = 1.6f;       ///< Metres between the two while the host hides the guest.
constexpr float kTooClose = 0.45f;   ///< Metres from the host's eyes, where a guest fades.
constexpr float kOnTheTable = 0.6f;  ///< Metres from the table's middle.

enum Peer { kHost = 0, kGuest = 1 };

float FlatDistance(Vec3 a, Vec3 b) { return Length(ProjectOnPlane(a - b, kUp)); }

/// The board and where the host stands to work it: 1.2 m before its face, which looks towards its -Z.
struct Board {
    const Object* board = nullptr;
    Vec3 Stand() const { return board->TransformPoint(kForward * -1.2f); }
    /// Where the guest stands, clear of the hall's lanterns and racks: out from the board and a little to its left.
    Vec3 Guest(float metres) const {
        const Vec3 out = Normalized(ProjectOnPlane(Stand() - board->Position(), kUp));
        return Stand() + Normalized(out + Cross(out, kUp) * 0.45f) * metres;
    }
};

Board FindBoard(GameRun& run) {
    Board found;
    run.WaitUntil(
        "the hall has its player board",
        [&] {
            const Ref<PlayerBoardItem> row = FindComponent<PlayerBoardItem>();
            if (row) found.board = row->Owner().GetComponentInParent<Canvas>()->Owner().Parent();
            return found.board != nullptr;
        },
        60);
    return found;
}

Ref<NetworkPlayer> TheOther() {
    for (const Ref<NetworkPlayer>& player : FindComponents<NetworkPlayer>())
        if (player->IsSpawned() && !player->HasInputAuthority()) return player;
    return {};
}

NetworkHand& OwnRightHand() {
    const Ref<LocalPlayer> local = FindComponent<LocalPlayer>();
    Require(local && local->NetworkPlayer() && local->NetworkPlayer()->RightNetworkHand(),
            "the player has its networked hands");
    return *local->NetworkPlayer()->RightNetworkHand();
}

/// The blades that lie on the pavilion's table, nearest the head first.
std::vector<Ref<NetworkGrabbable>> BladesOnTheTable(GameRun& run, Vec3 table) {
    std::vector<Ref<NetworkGrabbable>> lying;
    for (const Ref<NetworkGrabbable>& blade : FindComponents<NetworkGrabbable>()) {
        if (blade->IsSpawned() && blade->Owner().IsActive() && !blade->CurrentHand() &&
            blade->Owner().Name().starts_with("NetworkTableBlade") &&
            FlatDistance(blade->Owner().Position(), table) < kOnTheTable)
            lying.push_back(blade);
    }
    const Vec3 head = HeadPose(run).position;
    std::ranges::sort(lying, {}, [&](const auto& blade) { return Distance(blade->Owner().Position(), head); });
    return lying;
}

/// Takes a blade off the table in the right hand, and sees the host lay another where it lay.
void TakeABladeFromTheTable(GameRun& run) {
    const Ref<SyncedGrabbableSpawner> table = FindComponent<SyncedGrabbableSpawner>();
    Require(table != nullptr, "the hall's table offers blades");
    const Vec3 middle = table->Owner().Position();
    StepTo(run, middle + kForward * -0.55f + kUp * -middle.y);
    LookAt(run, middle);
    std::vector<Ref<NetworkGrabbable>> lying;
    run.WaitUntil(
        "two blades lie on the table", [&] { return (lying = BladesOnTheTable(run, middle)).size() == 2; }, 30);
    run.Screenshot("blades-on-the-table");
    const Ref<Collider> shape = lying.front()->GetComponentInChildren<Collider>();
    Require(shape != nullptr, "a blade has a shape to take it by");
    SetButton(run, HandSide::Right, ControllerButton::Grip, false);
    MoveHand(run, HandSide::Right, {shape->WorldBounds().center, Facing(run)});
    run.Wait(0.1f);
    SetButton(run, HandSide::Right, ControllerButton::Grip, true);
    run.WaitUntil("the player holds the blade", [] { return static_cast<bool>(OwnRightHand().CurrentGrabbable()); }, 3);
    MoveHand(run, HandSide::Right, RestPose(run, HandSide::Right));
    const auto dither =
        OwnRightHand().CurrentGrabbable()->GetComponent<Renderer>()->Properties().FindValue("_DitherEnabled");
    Require(!dither || dither->x == 0, "the blade in this player's own hand never fades");
    // The table lays a new one within a check or two, with its glint.
    bool glinted = false;
    run.WaitUntil(
        "the table lays another blade down with a glint",
        [&] {
            glinted =
                glinted || std::ranges::any_of(FindComponents<RecycleParticleOnFinish>(), [&](const auto& effect) {
                    return FlatDistance(effect->Owner().Position(), middle) < kOnTheTable;
                });
            return glinted && BladesOnTheTable(run, middle).size() == 2;
        },
        10);
    run.Wait(0.2f);
    run.Screenshot("another-blade-laid");
}

/// Everything that this device draws of the other player now: its own parts, its name and what it holds.
std::vector<Ref<Renderer>> DrawnOf(const NetworkPlayer& player) {
    std::vector<Ref<Renderer>> drawn;
    const auto add = [&](const Object& root) {
        for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>())
            if (renderer->IsEnabled() && renderer->Owner().IsActive()) drawn.push_back(renderer);
    };
    add(player.Owner());
    if (player.RemotePlayer()) add(player.RemotePlayer()->Owner());
    for (const Ref<NetworkHand>& hand : {player.LeftNetworkHand(), player.RightNetworkHand()})
        if (hand && hand->CurrentGrabbable()) add(hand->CurrentGrabbable()->Owner());
    return drawn;
}

void ClickIgnore(GameRun& run, bool ignored) {
    const Ref<NetworkPlayer> guest = TheOther();
    Ref<PlayerBoardItem> row;
    run.WaitUntil(
        "the player board lists the guest",
        [&] {
            for (const Ref<PlayerBoardItem>& item : FindComponents<PlayerBoardItem>())
                if (item->Player() == guest->InputAuthority()) row = item;
            return static_cast<bool>(row);
        },
        30);
    Object& toggle = *row->Owner().Find("IgnoreSlot/Ignore");
    if (ignored) {
        LookAt(run, row->Owner().Find("Name")->Position());
        run.Screenshot("names-on-the-board");
    }
    LookAt(run, toggle.Position());
    Click(run, toggle);
    run.WaitUntil(
        ignored ? "the guest's row says it is hidden" : "the guest's row says it is shown",
        [&] { return toggle.GetComponent<Toggle>()->IsOn() == ignored; }, 3);
    run.Screenshot(ignored ? "hidden-on-the-board" : "shown-on-the-board");
}

void LookAtTheGuest(GameRun& run) {
    const Ref<NetworkPlayer> guest = TheOther();
    Require(guest && guest->NetworkHead(), "the guest has a head");
    LookAt(run, guest->NetworkHead()->Owner().Position() + kUp * -0.35f);
    run.Wait(0.3f);
}

void HideAndShowTheGuest(GameRun& run) {
    const Ref<NetworkPlayer> guest = TheOther();
    run.WaitUntil(
        "the guest holds a blade", [&] { return guest->RightNetworkHand()->CurrentGrabbable() != nullptr; }, 10);
    LookAtTheGuest(run);
    run.Screenshot("the-guest-with-a-blade");
    const std::vector<Ref<Renderer>> drawn = DrawnOf(*guest);
    const Ref<NetworkGrabbable> blade = guest->RightNetworkHand()->CurrentGrabbable();
    Require(drawn.size() > 40, fmt::format("the guest is drawn whole, not by {} parts", drawn.size()));

    ClickIgnore(run, true);
    LookAtTheGuest(run);
    run.Screenshot("the-guest-hidden");
    for (const Ref<Renderer>& renderer : drawn)
        Require(!renderer->IsEnabled(), fmt::format("{} is hidden with the guest", renderer->Owner().Path()));
    Require(DrawnOf(*guest).empty(), "nothing of the guest is drawn");

    ClickIgnore(run, false);
    LookAtTheGuest(run);
    run.Screenshot("the-guest-shown");
    for (const Ref<Renderer>& renderer : drawn)
        Require(renderer->IsEnabled(), fmt::format("{} is shown again", renderer->Owner().Path()));
    Require(blade->CurrentHand() != nullptr, "the guest still holds its blade");
}

/// What the host sees of the guest up close, with personal space on.
void SeeTheGuestFade(GameRun& run) {
    const Ref<NetworkPlayer> guest = TheOther();
    run.Hear(kGuest, "close", kSecondsForAStep);
    run.Wait(0.5f);
    LookAt(run, guest->NetworkHead()->Owner().Position() + kUp * -0.2f);
    run.Wait(0.3f);
    run.Screenshot("the-guest-up-close");
    Require(RenderSettings::Get().globalKeywords.Contains(PersonalSpaceProtector::kDitherKeyword),
            "personal space draws the dither");
    const Ref<Renderer> torso = guest->Owner().Find("Torso/TorsoModel")->GetComponent<Renderer>();
    Require(torso->SharedMaterial().GetFloat("_DitherEnabled") == 1, "the guest's avatar dithers");
    const Ref<NetworkGrabbable> blade = guest->RightNetworkHand()->CurrentGrabbable();
    Require(blade != nullptr, "the guest holds its blade up close");
    const auto enabled = blade->GetComponent<Renderer>()->Properties().FindValue("_DitherEnabled");
    Require(enabled && enabled->x == 1, "the guest's blade dithers");
}

void Host(GameRun& run) {
    HostThroughThePortal(run);
    const Board board = FindBoard(run);
    WalkTo(run, board.Stand());
    StepTo(run, board.Stand());
    run.Peer().Tell("stand", fmt::format("{} {} {}", board.Stand().x, board.Stand().y, board.Stand().z));
    run.Hear(kGuest, "before-the-host", kSecondsForAStep);
    HideAndShowTheGuest(run);
    // As the settings' toggle does.
    PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetDisableSpaceInvaders(true);
    run.Peer().Tell("personal-space", "");
    SeeTheGuestFade(run);
    run.Peer().Tell("seen", "");
    HostStaysUntilTheOthersHaveEnded(run, kSecondsForAStep);
}

/// Petals fall as the guest's networked rig arrives; the hall's basket fills once the guest stands by it.
void ArriveAndSeeTheBasket(GameRun& run) {
    const Object* welcome = FindObjectNamed("Welcome");
    Require(welcome && welcome->Find("Petals"), "the hall greets whoever arrives");
    const Ref<ParticleSystem> petals = welcome->Find("Petals")->GetComponent<ParticleSystem>();
    Require(petals && petals->IsPlaying(), "petals fall as the player arrives");
    LookAt(run, welcome->Position() + kUp * 1.2f + kForward * 1.5f);
    run.Screenshot("welcome");

    Ref<SyncedSpawnerBasket> basket;
    run.WaitUntil(
        "the hall has its fruit basket", [&] { return (basket = FindComponent<SyncedSpawnerBasket>()) != nullptr; },
        30);
    const Vec3 middle = basket->Owner().Find("Basket")->Position();
    // It fills only for someone who stands by it.
    const Vec3 by = middle + Normalized(ProjectOnPlane(welcome->Position() - middle, kUp)) * 0.9f;
    WalkTo(run, by);
    StepTo(run, by);
    const auto inTheBasket = [&] {
        return std::ranges::count_if(FindComponents<NetworkFruit>(), [&](const Ref<NetworkFruit>& fruit) {
            return fruit->IsSpawned() && !fruit->IsSliced && Distance(fruit->Owner().Position(), middle) < 0.3f;
        });
    };
    run.WaitUntil("three fruit lie in the basket", [&] { return inTheBasket() == 3; }, 20);
    LookAt(run, middle);
    run.Wait(2);
    Require(inTheBasket() == 3, "the basket's fruit stay in it");
    run.Screenshot("the-basket");
}

void Guest(GameRun& run) {
    JoinByInvite(run, kSecondsForTheRoom);
    ArriveAndSeeTheBasket(run);
    TakeABladeFromTheTable(run);
    const std::string told = run.Hear(kHost, "stand", kSecondsForAStep);
    Vec3 host;
    Require(std::sscanf(told.c_str(), "%f %f %f", &host.x, &host.y, &host.z) == 3, "the host says where it stands");
    const Board board = FindBoard(run);
    const Vec3 before = board.Guest(kApart);
    WalkTo(run, before);
    StepTo(run, before);
    LookAt(run, host + kUp * 1.5f);
    run.Peer().Tell("before-the-host", "");

    run.Hear(kHost, "personal-space", kSecondsForAStep);
    StepTo(run, board.Guest(kTooClose));
    LookAt(run, host + kUp * 1.5f);
    // The blade raised between them.
    TrackedPose raised = RestPose(run, HandSide::Right);
    raised.position += kUp * 0.35f + Facing(run) * kForward * 0.2f;
    MoveHand(run, HandSide::Right, raised);
    run.Peer().Tell("close", "");
    run.Hear(kHost, "seen", kSecondsForAStep);
}

}  // namespace

PLAY_TOGETHER("privacy", 2,
              "Hide another player from the board, blade in hand and all, show it again, and see it fade up close") {
    run.MeasureEveryFrame(true);
    if (run.Peer().Index() == kHost) return Host(run);
    Guest(run);
}
