#include "platform/session.h"

#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/online.h"
#include "autoplay/play.h"
#include "engine/text/localize.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/local_invite_panel.h"
#include "multiplayer/entry/multiplayer_mode_selector.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "player/locomotion/teleport_location.h"
#include "progression/avatar/player_avatar.h"
#include "ui/dialogs/modal_dialog_multiplayer.h"
#include "world/portals/teleport_portal.h"

// Players meet in a private room of the Social Hall. The first peer hosts it through the portal; the others come in
// with its invite, as a friend's game started with `--invite CODE` does. Each looks through its own scene for every
// other player, and when the host leaves, each must be told so and stand outside the hub again, playing alone.

using namespace orvex;
using namespace orvex::autoplay;

namespace {

using enum AreaType;

constexpr float kSecondsToMeet = 180;
/// Of the wall's clock: the host walks through the garden first.
constexpr float kSecondsForTheRoom = 900;
constexpr float kSecondsToBeTold = 45;
constexpr float kHandsMoveFarther = 0.05f;  ///< Metres, for a wave to count.
constexpr float kNearTheExit = 1.5f;        ///< Metres.
constexpr float kNearThePlace = 0.5f;       ///< Metres.
constexpr float kArmReach = 1.2f;           ///< Metres from the head.

float FlatDistance(Vec3 a, Vec3 b) { return Length(ProjectOnPlane(a - b, kUp)); }

std::vector<Ref<NetworkPlayer>> OtherPlayers() {
    std::vector<Ref<NetworkPlayer>> others;
    for (const Ref<NetworkPlayer>& player : FindComponents<NetworkPlayer>())
        if (!player->HasInputAuthority()) others.push_back(player);
    return others;
}

/// Where this peer steps to meet the others: on a ring around the hall's arrival, so that nobody stands in another.
Vec3 PlaceInTheRing(const GameRun& run) {
    const std::optional<TeleportLocation::Data> arrival = TeleportLocation::FindTeleportLocation(SocialHubInterior);
    Require(arrival.has_value(), "the hall has a place of arrival");
    const float turn = 360.0f * static_cast<float>(run.Peer().Index()) / static_cast<float>(run.Peer().Count());
    return arrival->m_locationTransform->Position() + AngleAxis(turn, kUp) * kForward * 1.6f;
}

/// Waves both hands for a frame, so that the others can see them move. Between two rigs it only waits.
void Wave(GameRun& run, int frame) {
    if (!Player::Instance) return run.Step();
    const float swing = 0.15f * std::sin(static_cast<float>(frame) * 0.15f);
    for (const HandSide side : kHands) {
        TrackedPose pose = RestPose(run, side);
        pose.position += kUp * (0.25f + swing);
        SetHandPose(run, side, pose);
    }
    run.Step();
}

/// Where this device shows the others' heads and hands, for a failure's message.
std::string WhereTheOthersAre() {
    std::string where;
    const auto at = [](const auto& part) { return part ? fmt::format("{}", part->Owner().Position()) : "none"; };
    for (const Ref<NetworkPlayer>& player : OtherPlayers()) {
        where += fmt::format("; {} has its head at {}, its hands at {} and {}", player->PlayerName.Get().ToString(),
                             at(player->NetworkHead()), at(player->LeftNetworkHand()), at(player->RightNetworkHand()));
    }
    return where;
}

/// Waves until `done`, and fails unless that comes within `seconds`, saying where the others are.
void WaveUntil(GameRun& run, std::string_view what, const std::function<bool()>& done, float seconds) {
    static int frame = 0;
    for (int left = RoundToInt(seconds / GameRun::kFrameTime); !done(); --left) {
        if (left <= 0)
            throw PlayFailure(fmt::format("expected that {} within {} s{}", what, seconds, WhereTheOthersAre()));
        Wave(run, frame++);
    }
}

/// How far each of the others' hands has gone up and down, beside its head: a hand left behind counts for nothing.
struct HandWatch {
    std::map<const NetworkHand*, std::pair<float, float>> heights;

    void Look() {
        for (const Ref<NetworkPlayer>& player : OtherPlayers()) {
            if (!player->NetworkHead()) continue;
            const Vec3 head = player->NetworkHead()->Owner().Position();
            for (const Ref<NetworkHand>& hand : {player->LeftNetworkHand(), player->RightNetworkHand()}) {
                if (!hand || Length(hand->Owner().Position() - head) > kArmReach) continue;
                const float height = hand->Owner().Position().y - head.y;
                const auto [seen, isNew] = heights.try_emplace(hand.Get(), height, height);
                seen->second = {std::min(seen->second.first, height), std::max(seen->second.second, height)};
            }
        }
    }
    bool AllMoved(size_t count) const {
        return heights.size() == count && std::ranges::all_of(heights, [](const auto& each) {
                   return each.second.second - each.second.first > kHandsMoveFarther;
               });
    }
};

/// Every other peer's player is shown where that peer says it stepped to.
bool AllStandWhereTheySay(const GameRun& run) {
    for (int peer = 0; peer < run.Peer().Count(); ++peer) {
        if (peer == run.Peer().Index()) continue;
        const std::optional<std::string> told = run.Peer().Heard(peer, "place");
        Vec3 place;
        if (!told || std::sscanf(told->c_str(), "%f %f %f", &place.x, &place.y, &place.z) != 3) return false;
        const auto there = [&](const Ref<NetworkPlayer>& player) {
            return player->NetworkHead() &&
                   FlatDistance(player->NetworkHead()->Owner().Position(), place) < kNearThePlace;
        };
        if (std::ranges::none_of(OtherPlayers(), there)) return false;
    }
    return true;
}

/// Fails when another peer's play has ended before it has seen everyone, which leaves nobody to wait for.
void RequireThatNobodyGaveUp(const GameRun& run) {
    for (int peer = 0; peer < run.Peer().Count(); ++peer) {
        if (peer != run.Peer().Index() && run.Peer().HasEnded(peer) && !run.Peer().Heard(peer, "saw"))
            throw PlayFailure(fmt::format("peer {} ended its play before it saw everyone", peer));
    }
}

/// Each other player must be there with a name, a dressed avatar and two hands that move.
void SeeEveryone(GameRun& run) {
    const size_t others = static_cast<size_t>(run.Peer().Count() - 1);
    WaveUntil(
        run, "every other player is in the room",
        [&] {
            RequireThatNobodyGaveUp(run);
            return OtherPlayers().size() == others;
        },
        kSecondsToMeet);
    WaveUntil(
        run, "every other player has a name and an avatar",
        [] {
            return std::ranges::all_of(OtherPlayers(), [](const Ref<NetworkPlayer>& player) {
                const Ref<PlayerAvatar> avatar = player->Avatar();
                return player->PlayerName.Get().Length() > 0 && avatar && avatar->Owner().IsActive();
            });
        },
        30);
    WaveUntil(
        run, "every other player stands where that player has stepped to", [&] { return AllStandWhereTheySay(run); },
        30);
    HandWatch watch;
    WaveUntil(
        run, "every other player's hands move",
        [&] {
            watch.Look();
            return watch.AllMoved(2 * others);
        },
        30);
    for (const Ref<NetworkPlayer>& player : OtherPlayers())
        fmt::print("Peer {} sees {}\n", run.Peer().Index(), player->PlayerName.Get().ToString());

    // A picture of the first of the others, as this player sees them.
    const Ref<NetworkPlayer> first = OtherPlayers().front();
    Require(first->NetworkHead() != nullptr, "the other player has a head");
    LookAt(run, first->NetworkHead()->Owner().Position());
    run.Wait(0.5f);
    run.Screenshot("the-others");

    // The host stays until everybody has seen everybody; the others wave on until the session ends.
    run.Peer().Tell("saw", "");
    if (run.Peer().IsHost()) {
        for (int peer = 1; peer < run.Peer().Count(); ++peer)
            WaveUntil(
                run, fmt::format("peer {} sees everyone", peer),
                [&] {
                    RequireThatNobodyGaveUp(run);
                    return run.Peer().Heard(peer, "saw").has_value();
                },
                kSecondsToMeet);
    }
}

/// Waves on until the host has gone.
void ToldThatTheHostLeft(GameRun& run) {
    // Behind a misbehaving relay, which lives in the host's program and goes with it, the host's goodbye is lost: the
    // session times out first, which the game logs at error level.
    if (!run.Options().netSim.empty()) GameRun::ExpectError("Disconnected from server due to timeout");
    WaveUntil(
        run, "the player is told that the host has left",
        [] {
            const ModalDialogMultiplayer* dialog = ModalDialogMultiplayer::Instance.Get();
            if (!dialog || !dialog->IsActive) return false;
            return std::ranges::any_of(
                dialog->Owner().GetComponentsInChildren<Localize>(),
                [](const Ref<Localize>& text) { return text->Term() == "SHUTDOWN_REASON_HOST_DISCONNECTED"; });
        },
        kSecondsToBeTold);
    // The hub's exterior is loaded again on the way.
    run.WaitUntil(
        "the player stands at the hub's exterior exit, playing alone",
        [&] {
            const std::optional<TeleportLocation::Data> exit =
                TeleportLocation::FindTeleportLocation(SocialHubExteriorExit);
            return exit && Player::Instance && !FindComponent<LocalPlayer>() && !Platform::Session::InGame() &&
                   !Platform::Session::IsConnectingOrDisconnecting() &&
                   FlatDistance(HeadPose(run).position, exit->m_locationTransform->Position()) < kNearTheExit;
        },
        kSecondsToBeTold);
    run.Screenshot("host-left");
}

}  // namespace

PLAY_TOGETHER("session", 2, "Meet in a private room of the Social Hall by its invite, then see the host leave") {
    run.MeasureEveryFrame(true);
    if (run.Peer().IsHost()) {
        HostThroughThePortal(run, true);
    } else {
        // Every other friend has chosen to walk rather than teleport, which the session turns into blinks.
        if (run.Peer().Index() % 2 == 1) run.PrepareSave("Settings", R"({ "m_version": 1, "m_locomotionMode": 2 })");
        JoinByInvite(run, kSecondsForTheRoom);
    }
    // Teleports over, and steps the last bit across the play area.
    const Vec3 place = PlaceInTheRing(run);
    WalkTo(run, place);
    StepTo(run, place);
    run.Peer().Tell("place", fmt::format("{} {} {}", place.x, place.y, place.z));
    SeeEveryone(run);
    if (run.Peer().IsHost()) return run.Quit();
    ToldThatTheHostLeft(run);
}
