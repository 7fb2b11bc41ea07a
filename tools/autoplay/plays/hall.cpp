#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/online.h"
#include "autoplay/play.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "multiplayer/blades/network_blade.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/props/shootable_fruit_spawner.h"
#include "multiplayer/racks/network_rack_spawner.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/spawners/network_spawner_fruit.h"
#include "multiplayer/spawners/synced_spawner.h"
#include "multiplayer/weapons/network_bow.h"

// Three players meet in a private room of the Social Hall, as in the session play. Each takes a blade from one of the
// hall's racks, stands before a fruit launcher of its own and cuts the shared fruit that it lobs, with strokes that
// stay in its own lane. Every peer keeps what it saw of each fruit as it went: whether it was cut, and whether this
// device showed a cut of its own; the host also keeps whose cut it took. In the end they must agree on every fruit that
// all of them saw go, and the host must have credited each cut to a player whose device showed it, or before whose
// launcher it struck. Then the second peer lets its blade go, takes the bow from the bow rack and shoots the face
// of the shooting station's target as the launchers fill, for another round if the hall has not yet had ten fruit about
// at once; every peer must see a round. While its fruit and the launchers' are about uncut, each peer measures its
// traffic, and the host its tick.

using namespace orvex;
using namespace orvex::autoplay;

namespace {

constexpr float kSecondsForTheRoom = 900;  ///< Of the wall's clock: the host walks through the garden first.
constexpr float kSecondsToMeet = 180;
constexpr float kSecondsForAStep = 180;
constexpr int kCutsEach = 3;           ///< That the host credited, before a peer is done.
constexpr float kSecondsToCut = 240;   ///< For those.
constexpr float kSecondsToSettle = 8;  ///< After the last cut, for the last despawns to arrive everywhere.
constexpr int kShooter = 1;
/// Shared fruit, in the air or about to go, at which a frame counts as busy. The hall has at most 18 at once: three for
/// each of its launchers, and the station's three pipes that lob two or three each.
constexpr int kBusy = 10;
/// The launchers' fruit at which the shooter looses, once they have been as low as `kLaunchersLow`: the station lobs
/// its first a second after the hit, when the launchers, three fruit each, are full, and its last while theirs are
/// about.
constexpr int kLaunchersFilling = 7;
constexpr int kLaunchersLow = 3;
/// Of the station, at most, for `kBusy` fruit at once.
constexpr int kRounds = 3;

// Metres.
constexpr float kReach = 1.3f;  ///< From the shoulder.
constexpr float kGripToSweetSpot = 0.5f;
constexpr float kBeforeTheLauncher = 0.7f;  ///< The fruit rise and fall over its mouth.
constexpr float kFromItsLauncher = 0.6f;    ///< Where a fruit is first seen rising fast.
constexpr float kBeforeTheStation = 4;

// Metres a second.
constexpr float kSlowRise = 1;         ///< A fruit rising slower than this gathers at the top of its arc.
constexpr float kLaunchedRise = 1.8f;  ///< Just out of a launcher's mouth.

constexpr int kWindUpFrames = 4;
constexpr int kCutFrames = 5;
constexpr float kLeadTime = (kWindUpFrames + kCutFrames / 2.0f + 1) * GameRun::kFrameTime;

float FlatDistance(Vec3 a, Vec3 b) { return Length(ProjectOnPlane(a - b, kUp)); }

/// What this peer has come to, in its log.
void Say(const GameRun& run, std::string_view what) {
    fmt::print("Peer {} {}\n", run.Peer().Index(), what);
    std::fflush(stdout);
}

engine::net::Runner& SessionRunner() {
    Require(ServerManager::Instance && ServerManager::Instance->Runner(), "the session has a runner");
    return *ServerManager::Instance->Runner();
}

/// This device's own networked hand on that side.
NetworkHand& OwnHand(HandSide side) {
    const Ref<LocalPlayer> local = FindComponent<LocalPlayer>();
    Require(local && local->NetworkPlayer(), "the player has its networked object");
    const Ref<NetworkHand> hand =
        side == HandSide::Left ? local->NetworkPlayer()->LeftNetworkHand() : local->NetworkPlayer()->RightNetworkHand();
    Require(hand != nullptr, "the player has its networked hands");
    return *hand;
}

template <class T>
Ref<T> HeldIn(HandSide side) {
    const Ref<NetworkGrabbable> held = OwnHand(side).CurrentGrabbable();
    return held ? held->GetComponent<T>() : nullptr;
}

/// The device's pose that puts this device's networked hand at `wanted`: the two differ by the rig's offsets.
TrackedPose DeviceFor(GameRun& run, HandSide side, TrackedPose wanted) {
    const Object& hand = OwnHand(side).Owner();
    const TrackedPose now = autoplay::HandPose(run, side);
    const Quat turn = wanted.rotation * Inverse(hand.Rotation());
    return {wanted.position + (now.position - hand.Position()), glm::normalize(turn * now.rotation)};
}

/// By place, which every peer sees alike.
template <class T>
void SortByPlace(std::vector<Ref<T>>& found) {
    std::ranges::sort(found, [](const Ref<T>& a, const Ref<T>& b) {
        const Vec3 first = a->Owner().Position();
        const Vec3 second = b->Owner().Position();
        return std::tie(first.x, first.z) < std::tie(second.x, second.z);
    });
}

/// The spawned networked objects of that kind, once the host's have come, by place.
template <class T>
std::vector<Ref<T>> Spawned(GameRun& run, std::string_view what, size_t count) {
    std::vector<Ref<T>> found;
    run.WaitUntil(
        fmt::format("the hall has its {}", what),
        [&] {
            found = FindComponents<T>();
            std::erase_if(found, [](const Ref<T>& each) { return !each->IsSpawned() || !each->Owner().IsActive(); });
            return found.size() >= count;
        },
        60);
    SortByPlace(found);
    return found;
}

/// Goes to the rack of its turn among those named so, and takes what hangs there, or the next that the host hangs.
template <class T>
void TakeFromARack(GameRun& run, HandSide side, std::string_view racksName, int turn) {
    std::vector<Ref<NetworkRackSpawner>> racks = Spawned<NetworkRackSpawner>(run, "racks", 3);
    std::erase_if(racks, [&](const auto& rack) { return rack->Owner().Name().find(racksName) == std::string::npos; });
    Require(!racks.empty(), fmt::format("the hall has a {}", racksName));
    const Object& rack = racks[static_cast<size_t>(turn) % racks.size()]->Owner();
    // The rack is taken from its -Z side.
    GoTo(run, rack.TransformPoint(kForward * -0.6f));
    LookAt(run, rack.Position() + kUp * 1.2f);
    const auto hanging = [&]() -> Ref<T> {
        Ref<T> nearest;
        const Vec3 head = HeadPose(run).position;
        for (const Ref<T>& each : FindComponents<T>()) {
            if (!each->IsSpawned() || !each->Owner().IsActive() || each->CurrentHand() ||
                Distance(each->Owner().Position(), rack.Position()) > 1.5f)
                continue;
            if (!nearest || Distance(each->Owner().Position(), head) < Distance(nearest->Owner().Position(), head))
                nearest = each;
        }
        return nearest;
    };
    for (int attempt = 0; !HeldIn<T>(side); ++attempt) {
        Require(attempt < 10, fmt::format("the player takes what hangs on the {}", racksName));
        Ref<T> wanted;
        run.WaitUntil(
            fmt::format("something hangs on the {}", racksName), [&] { return (wanted = hanging()) != nullptr; }, 30);
        const Ref<Collider> collider = wanted->Owner().template GetComponentInChildren<Collider>();
        const Vec3 centre = collider ? collider->WorldBounds().center : wanted->Owner().Position();
        SetButton(run, side, ControllerButton::Grip, false);
        MoveHand(run, side, {centre, Facing(run)});
        run.Wait(0.1f);
        SetButton(run, side, ControllerButton::Grip, true);
        // Another peer may take it first.
        run.TryWaitUntil([&] { return HeldIn<T>(side) != nullptr; }, 3);
    }
    MoveHand(run, side, RestPose(run, side));
}

/// One fruit as this peer saw it go.
struct FruitSeen {
    bool cut = false;    ///< As the host's final state had it.
    bool shown = false;  ///< This device showed a cut of its own, even for a while; on the host, one that it took.
    bool kept = false;   ///< That cut was never taken back.
    int cutter = -1;     ///< On the host: the player whose cut it took.
    Vec3 where{0};       ///< On the host: where that cut struck.
};

/// What this peer saw of the session's fruit, by the id of each spawn.
struct FruitLog : Entity {
    std::map<std::uint32_t, FruitSeen> gone;
    /// Pooled fruit come back: each object is subscribed to once.
    std::set<const NetworkFruit*> watched;
    std::map<std::uint32_t, int> cutBy;    ///< On the host, as it took them.
    std::map<std::uint32_t, Vec3> struck;  ///< On the host, where the cuts that it took struck.
    std::set<std::uint32_t> shownHere;     ///< On a client, the fruit of which it showed a cut of its own.
    // Of the fruit in the air, by object.
    std::map<const NetworkFruit*, Vec3> firstPosition;  ///< Where it was seen just out of its launcher.
    std::map<const NetworkFruit*, Vec3> lastPosition;
    std::map<const NetworkFruit*, Vec3> velocity;
    int self = -1;  ///< This device's player.

    static std::uint32_t IdOf(const NetworkFruit& fruit) { return fruit.NetObject().Id().raw; }

    /// Watches every fruit that has come in since the last look.
    void Look() {
        for (const Ref<NetworkFruit>& fruit : FindComponents<NetworkFruit>()) {
            if (!fruit->IsSpawned()) continue;
            const Vec3 position = fruit->Owner().Position();
            if (const auto last = lastPosition.find(fruit.Get()); last != lastPosition.end()) {
                const Vec3 moved = (position - last->second) / GameRun::kFrameTime;
                velocity[fruit.Get()] = moved;
                // A pooled fruit may show its last place for a frame before the host's state arrives.
                if (moved.y > kLaunchedRise && moved.y < 2 * kLaunchedRise)
                    firstPosition.try_emplace(fruit.Get(), position);
            }
            lastPosition[fruit.Get()] = position;
            if (!watched.insert(fruit.Get()).second) continue;
            FruitLog* const log = this;
            NetworkFruit* const watchedFruit = fruit.Get();
            fruit->OnSliced.Subscribe(this, [log, watchedFruit](const SliceInfo& info) {
                if (watchedFruit->HasStateAuthority()) {
                    log->cutBy[IdOf(*watchedFruit)] = info.m_inputAuthority;
                    log->struck[IdOf(*watchedFruit)] = info.m_sliceImpactPoint;
                } else {
                    log->shownHere.insert(IdOf(*watchedFruit));
                }
            });
            fruit->OnDespawned.Subscribe(this, [log](NetworkFruit& going) { log->Gone(going); });
        }
    }

    void Gone(NetworkFruit& going) {
        FruitSeen& seen = gone[IdOf(going)];
        seen.cut = going.IsSliced;
        if (const auto cutter = cutBy.find(IdOf(going)); cutter != cutBy.end()) seen.cutter = cutter->second;
        if (const auto at = struck.find(IdOf(going)); at != struck.end()) seen.where = at->second;
        if (going.HasStateAuthority()) {
            seen.shown = seen.kept = seen.cut && seen.cutter == self;
        } else {
            seen.shown = shownHere.erase(IdOf(going)) > 0;
            seen.kept = seen.cut && going.TickSlicedLocally() >= 0;
        }
        firstPosition.erase(&going);
        lastPosition.erase(&going);
        velocity.erase(&going);
    }

    /// On the host: the cuts that it took from that player.
    int CreditsOf(int player) const {
        return static_cast<int>(
            std::ranges::count_if(gone, [&](const auto& each) { return each.second.cutter == player; }));
    }

    /// "ID:CUT:SHOWN:KEPT:CUTTER:X:Z" for each, separated by spaces.
    std::string Words() const {
        std::string words;
        for (const auto& [id, seen] : gone) {
            words += fmt::format("{}:{:d}:{:d}:{:d}:{}:{}:{} ", id, seen.cut, seen.shown, seen.kept, seen.cutter,
                                 seen.where.x, seen.where.z);
        }
        return words;
    }
    static std::map<std::uint32_t, FruitSeen> Read(const std::string& words) {
        std::map<std::uint32_t, FruitSeen> read;
        std::istringstream in(words);
        for (std::string word; in >> word;) {
            unsigned id = 0;
            int cut = 0, shown = 0, kept = 0, cutter = -1;
            Vec3 where{0};
            if (std::sscanf(word.c_str(), "%u:%d:%d:%d:%d:%f:%f", &id, &cut, &shown, &kept, &cutter, &where.x,
                            &where.z) == 7)
                read[id] = {cut != 0, shown != 0, kept != 0, cutter, where};
        }
        return read;
    }
};

/// Cuts the shared fruit that its own launcher lobs with the blade in one hand: a wind-up above the fruit, then a
/// stroke straight down through where it will be, so that the blade never crosses into a neighbour's lane. Two players
/// who strike one fruit at once both see it cut, and only the host knows whose cut it took.
class Cutter {
public:
    Cutter(GameRun& run, FruitLog& log, HandSide side, Vec3 home)
        : m_run(run), m_log(log), m_side(side), m_home(home) {}

    /// Looks, moves the blade, and runs one frame; with `cuts` false it only looks and rests.
    void Step(bool cuts = true) {
        m_log.Look();
        if (!cuts || !HeldIn<NetworkBlade>(m_side)) {
            m_stroke.reset();
        } else if (!m_stroke) {
            Plan();
        }
        Move();
        m_run.Step();
    }

private:
    struct Stroke {
        Vec3 centre;
        Vec3 direction;
        Vec3 bladeAxis;
        int frame = 0;
        TrackedPose start;
    };

    Vec3 Shoulder() const {
        return HeadPose(m_run).position + Facing(m_run) * Vec3(m_side == HandSide::Left ? -0.18f : 0.18f, -0.25f, 0);
    }

    void Plan() {
        for (const Ref<NetworkFruit>& fruit : FindComponents<NetworkFruit>()) {
            if (!fruit->IsSpawned() || fruit->IsSliced || fruit->TickSlicedLocally() >= 0 || !fruit->SyncedFruit())
                continue;
            const auto first = m_log.firstPosition.find(fruit.Get());
            if (first == m_log.firstPosition.end() || FlatDistance(first->second, m_home) > kFromItsLauncher) continue;
            const auto moving = m_log.velocity.find(fruit.Get());
            if (moving == m_log.velocity.end() || moving->second.y > kSlowRise) continue;
            const Vec3 at = fruit->Owner().Position() + moving->second * kLeadTime;
            if (Distance(at, Shoulder()) > kReach || at.y < Rig().Owner().Position().y + 0.5f) continue;
            const Vec3 direction = Normalized(Facing(m_run) * Vec3(m_side == HandSide::Right ? -0.2f : 0.2f, -1, 0));
            const Vec3 axis = ProjectOnPlane(at - Shoulder(), direction);
            if (Length(axis) < 0.01f) continue;
            m_stroke = Stroke{at, direction, Normalized(axis), 0, autoplay::HandPose(m_run, m_side)};
            return;
        }
    }

    /// The pose of the device that puts its blade at `wanted`.
    TrackedPose GripFor(TrackedPose wanted) const {
        const Object& hand = OwnHand(m_side).Owner();
        const Object& held = HeldIn<NetworkBlade>(m_side)->Owner();
        const Quat turn = wanted.rotation * Inverse(held.Rotation());
        return DeviceFor(m_run, m_side,
                         {wanted.position + turn * (hand.Position() - held.Position()), turn * hand.Rotation()});
    }

    void Move() {
        if (!m_stroke) {
            const Quat facing = Facing(m_run);
            const Vec3 hip =
                HeadPose(m_run).position + facing * Vec3(m_side == HandSide::Left ? -0.35f : 0.35f, -0.6f, 0.22f);
            return SetHandPose(m_run, m_side, Blend(autoplay::HandPose(m_run, m_side), {hip, facing}, 0.35f));
        }
        Stroke& stroke = *m_stroke;
        const float progress = static_cast<float>(std::max(++stroke.frame - kWindUpFrames, 0)) / kCutFrames;
        const Vec3 sweetSpot = stroke.centre + stroke.direction * Lerp(-0.3f, 0.3f, progress);
        const TrackedPose grip = GripFor(
            {sweetSpot - stroke.bladeAxis * kGripToSweetSpot, LookRotation(stroke.direction, stroke.bladeAxis)});
        SetHandPose(m_run, m_side,
                    Blend(stroke.start, grip, std::min(static_cast<float>(stroke.frame) / kWindUpFrames, 1.0f)));
        if (stroke.frame > kWindUpFrames + kCutFrames) m_stroke.reset();
    }

    GameRun& m_run;
    FruitLog& m_log;
    HandSide m_side;
    Vec3 m_home;
    std::optional<Stroke> m_stroke;
};

/// The launcher of each peer, by peer: one each, in the same order on every device.
std::vector<Ref<NetworkSpawnerFruit>> LaunchersOfThePeers(GameRun& run) {
    // The hall's fruit basket refills itself the same way; it is none of the launchers.
    std::vector<Ref<NetworkSpawnerFruit>> launchers =
        Spawned<NetworkSpawnerFruit>(run, "fruit launchers and basket", 4);
    std::erase_if(launchers,
                  [](const auto& each) { return each->template GetComponent<SyncedSpawnerBasket>() != nullptr; });
    std::vector<Ref<NetworkSpawnerFruit>> ofThePeers;
    for (int peer = 0; peer < run.Peer().Count(); ++peer)
        ofThePeers.push_back(launchers[static_cast<size_t>(peer) % launchers.size()]);
    return ofThePeers;
}

/// Before its launcher, facing it.
void StandBefore(GameRun& run, const Object& launcher) {
    GoTo(run, launcher.TransformPoint(kForward * -kBeforeTheLauncher));
    LookAt(run, launcher.Position() + kUp * 1.2f);
    Say(run, fmt::format("stands at {} before the launcher at {}", HeadPose(run).position, launcher.Position()));
    run.Wait(1);
    run.Screenshot("before-the-launcher");
}

/// The shared fruit that are in the air or lie about uncut, on this device.
int LiveFruit() {
    return static_cast<int>(std::ranges::count_if(
        FindComponents<NetworkFruit>(), [](const auto& fruit) { return fruit->IsSpawned() && !fruit->IsSliced; }));
}

/// The station's round has begun on this device: it has left its wait.
bool StationIsBusy() {
    return std::ranges::any_of(FindComponents<ShootableFruitSpawner>(), [](const auto& station) {
        return station->IsSpawned() && station->CurrentState != ShootableFruitSpawner::State::Waiting;
    });
}

/// The median and the 99th percentile.
std::pair<double, double> Percentiles(std::vector<double> samples) {
    if (samples.empty()) return {0, 0};
    std::ranges::sort(samples);
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100]};
}

/// The host's tick cost and this peer's traffic while at least `kBusy` shared fruit are about.
struct Traffic {
    std::vector<double> tickMs;
    std::vector<double> up;
    std::vector<double> down;
    int mostFruit = 0;
    engine::net::Tick lastTick = 0;

    void Sample() {
        const engine::net::Runner& runner = SessionRunner();
        const int flying = LiveFruit();
        mostFruit = std::max(mostFruit, flying);
        const bool ticked = runner.CurrentTick() != lastTick;
        lastTick = runner.CurrentTick();
        if (flying < kBusy) return;
        if (runner.IsServer() && ticked) tickMs.push_back(runner.Statistics().lastTickSeconds * 1000);
        up.push_back(runner.Statistics().upBytesPerSecond);
        down.push_back(runner.Statistics().downBytesPerSecond);
    }

    void Report(autoplay::Report& report) const {
        report.figures["mostSharedFruit"] = mostFruit;
        report.figures["busyFrames"] = static_cast<double>(up.size());
        report.figures["busyUpBytesPerSecond"] = Percentiles(up).first;
        report.figures["busyDownBytesPerSecond"] = Percentiles(down).first;
        if (tickMs.empty()) return;
        report.figures["busyHostTickMs"] = Percentiles(tickMs).first;
        report.figures["busyHostTickMsP99"] = Percentiles(tickMs).second;
    }

    std::string Line(int peer) const {
        const auto [tick, tickP99] = Percentiles(tickMs);
        return fmt::format(
            "peer {}: at most {} shared fruit at once, over {} frames with {} or more: up {:.0f} B/s, down "
            "{:.0f} B/s (medians){}",
            peer, mostFruit, up.size(), kBusy, Percentiles(up).first, Percentiles(down).first,
            tickMs.empty() ? "" : fmt::format(", host tick {:.3f} ms (median), {:.3f} ms (p99)", tick, tickP99));
    }
};

/// Fails unless every peer's log agrees with the host's on the fruit that all of them saw go, and the host credited
/// each cut to the player in whose lane it struck. `players` and `homes` are the peers' players and their launchers'
/// places.
void Agree(GameRun& run, const std::vector<std::map<std::uint32_t, FruitSeen>>& logs, const std::vector<int>& players,
           const std::vector<Vec3>& homes) {
    const auto peerOf = [&](int player) {
        return static_cast<int>(std::ranges::find(players, player) - players.begin());
    };
    const auto nearestTo = [&](Vec3 where) {
        const auto nearest = std::ranges::min_element(
            homes, [&](Vec3 a, Vec3 b) { return FlatDistance(a, where) < FlatDistance(b, where); });
        return static_cast<int>(nearest - homes.begin());
    };
    int cut = 0;
    int struckTogether = 0;
    int confirmedLate = 0;
    int foundByTheHost = 0;
    for (const auto& [id, hostSeen] : logs[0]) {
        if (!std::ranges::all_of(logs, [&](const auto& log) { return log.contains(id); })) continue;
        for (size_t peer = 1; peer < logs.size(); ++peer) {
            Require(logs[peer].at(id).cut == hostSeen.cut,
                    fmt::format("peer {} agrees with the host on whether fruit {} was cut", peer, id));
        }
        if (!hostSeen.cut) continue;
        ++cut;
        const int credited = peerOf(hostSeen.cutter);
        Require(
            credited < std::ssize(players),
            fmt::format("the host credits the cut of fruit {} to a player of the room, not {}", id, hostSeen.cutter));
        // The host tests the stroke against the fruit as the player saw them, to within a tick, and may find a fruit
        // that the player's device missed; or the device takes its cut back before the host's word that it counted.
        // A player whose stroke strays into a neighbour's lane may be first to a neighbour's fruit, and sees that cut.
        const FruitSeen& cutter = logs[static_cast<size_t>(credited)].at(id);
        Require(cutter.shown || credited == nearestTo(hostSeen.where),
                fmt::format("peer {}, whom the host credits with the cut of fruit {} at {}, showed that cut or stands "
                            "before the launcher nearest to it",
                            credited, id, hostSeen.where));
        if (!cutter.shown) ++foundByTheHost;
        if (cutter.shown && !cutter.kept) ++confirmedLate;
        // Two who struck it at once both showed the cut; the host took one.
        if (std::ranges::count_if(logs, [&](const auto& log) { return log.at(id).shown; }) > 1) ++struckTogether;
    }
    fmt::print(
        "Peer {} agrees on {} cut fruit with every other peer: {} struck by two at once, {} found by the host "
        "alone, {} taken back on the cutter's device before the host's word came\n",
        run.Peer().Index(), cut, struckTogether, foundByTheHost, confirmedLate);
    run.PlayReport().figures["cutsFoundByTheHostAlone"] = foundByTheHost;
    run.PlayReport().figures["cutsTakenBackThenConfirmed"] = confirmedLate;
    Require(cut >= kCutsEach * run.Peer().Count(), "every peer's cuts are among those that all saw");
}

/// Cuts until the host has credited every player with its cuts.
void CutTogether(GameRun& run, Cutter& cutter, FruitLog& log, const std::vector<int>& players) {
    const Peers& peers = run.Peer();
    bool pictured = false;
    bool told = false;
    for (int left = RoundToInt(kSecondsToCut / GameRun::kFrameTime); !peers.Heard(0, "all-cut"); --left) {
        Require(left > 0, fmt::format("every peer has {} cuts taken within {} s", kCutsEach, kSecondsToCut));
        for (int peer = 1; peer < peers.Count(); ++peer)
            Require(!peers.HasEnded(peer), fmt::format("peer {} plays on until every peer has its cuts", peer));
        cutter.Step();
        if (!pictured && std::ranges::any_of(log.gone, [](const auto& each) { return each.second.shown; })) {
            run.Screenshot("first-cut");
            pictured = true;
        }
        if (peers.IsHost() && !told &&
            std::ranges::all_of(players, [&](int player) { return log.CreditsOf(player) >= kCutsEach; })) {
            peers.Tell("all-cut", "");
            told = true;
        }
    }
    Say(run, "hears that every player has its cuts");
    for (int frame = RoundToInt(kSecondsToSettle / GameRun::kFrameTime); frame > 0; --frame) cutter.Step(false);
}

/// Keeps an eye on the hall while the station's rounds and the launchers' fruit are about uncut, frame by frame.
class Watch {
public:
    Watch(GameRun& run, Traffic& traffic) : m_run(run), m_traffic(traffic) {}

    /// Steps until `done`, sampling each frame, and tells whether that came within `seconds`.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int left = RoundToInt(seconds / GameRun::kFrameTime); !done(); --left) {
            if (left <= 0) return false;
            m_run.Step();
            m_traffic.Sample();
            m_sawTheRound = m_sawTheRound || StationIsBusy();
            if (!m_pictured && LiveFruit() >= kBusy) {
                m_run.Screenshot("the-round");
                m_pictured = true;
            }
        }
        return true;
    }
    void Until(std::string_view what, const std::function<bool()>& done, float seconds) {
        Require(Until(done, seconds), fmt::format("{} within {} s", what, seconds));
    }

    bool SawTheRound() const { return m_sawTheRound; }
    const Traffic& Figures() const { return m_traffic; }

private:
    GameRun& m_run;
    Traffic& m_traffic;
    bool m_sawTheRound = false;
    bool m_pictured = false;
};

/// Draws the bow in the left hand towards the face, and looses once the launchers fill up again, or after a while.
void Loose(GameRun& run, Watch& watch, const NetworkBow& bow, const Object& face) {
    const Object* const rest = bow.Owner().Find("Start");
    Require(rest != nullptr, "the bow has a string");
    const Vec3 eye = HeadPose(run).position;
    // An arrow at full draw flies at 30 m/s, and falls 9 cm over the 4 m.
    const Vec3 aim = Normalized(face.Position() + kUp * 0.09f - eye);
    const Quat along = LookRotation(aim, kUp);
    MoveHand(run, HandSide::Left, DeviceFor(run, HandSide::Left, {eye + aim * 0.55f - kUp * 0.12f, along}));
    run.Wait(0.2f);
    MoveHand(run, HandSide::Right, DeviceFor(run, HandSide::Right, {rest->Position(), along}), 0.2f);
    // The host, too, must see the hand at the string when the trigger goes down.
    run.Wait(0.2f);
    SetButton(run, HandSide::Right, ControllerButton::Trigger, true);
    run.WaitUntil("the string is taken", [&] { return static_cast<bool>(bow.IsPulling); }, 1);
    MoveHand(run, HandSide::Right, DeviceFor(run, HandSide::Right, {rest->Position() - aim * 0.52f, along}), 0.4f);
    // The round's fruit join the launchers' while those are at their most, for the figures.
    const bool onTime = watch.Until([] { return LiveFruit() <= kLaunchersLow; }, 10) &&
                        watch.Until([] { return LiveFruit() >= kLaunchersFilling; }, 10);
    Say(run, fmt::format("looses at a draw of {:.2f}{}", bow.Pull(), onTime ? "" : ", with the launchers not filling"));
    SetButton(run, HandSide::Right, ControllerButton::Trigger, false);
}

/// Lets go of the blade, takes the bow from the bow rack and shoots arrows into the face of the station's target until
/// a round starts; again after it, while the hall has not yet had `kBusy` fruit about at once.
void ShootTheStation(GameRun& run, Watch& watch) {
    SetButton(run, HandSide::Right, ControllerButton::Grip, false);
    run.WaitUntil("the blade is let go of", [] { return !HeldIn<NetworkBlade>(HandSide::Right); }, 3);
    TakeFromARack<NetworkBow>(run, HandSide::Left, "BowRack", 0);
    const Ref<NetworkBow> bow = HeldIn<NetworkBow>(HandSide::Left);
    const Object& station = Spawned<ShootableFruitSpawner>(run, "shooting station", 1).front()->Owner();
    const Object* const face = station.Find("Target/Face");
    Require(face != nullptr, "the station has a target");
    // Its front is towards -Z.
    GoTo(run, station.TransformPoint(kForward * -kBeforeTheStation));
    LookAt(run, face->Position());
    run.Wait(0.5f);
    for (int round = 0; round < kRounds && watch.Figures().mostFruit < kBusy; ++round) {
        watch.Until("the station waits for an arrow", [] { return !StationIsBusy(); }, 30);
        for (int shot = 0; !StationIsBusy(); ++shot) {
            Require(shot < 6, "an arrow in the face of the station's target starts its round");
            Loose(run, watch, *bow, *face);
            if (round == 0 && shot == 0) run.Screenshot("loosed");
            watch.Until(StationIsBusy, 2);
        }
        Say(run, "has started a round of the station");
        // The round and its fruit: until the station cools down, when its last fruit are gone.
        watch.Until("the station's round is over", [] { return !StationIsBusy(); }, 30);
    }
}

}  // namespace

PLAY_TOGETHER("hall", 3,
              "Meet in the Social Hall, cut the launchers' shared fruit with the racks' blades and agree, "
              "and shoot the station") {
    run.MeasureEveryFrame(true);
    if (run.Peer().IsHost()) {
        HostThroughThePortal(run);
    } else {
        JoinByInvite(run, kSecondsForTheRoom);
    }
    FruitLog log;
    log.self = SessionRunner().LocalPlayer().AsIndex();

    constexpr HandSide kBladeHand = HandSide::Right;
    TakeFromARack<NetworkBlade>(run, kBladeHand, "BladeRack", run.Peer().Index());
    run.Screenshot("blade-in-hand");
    Say(run, "holds a blade");
    const std::vector<Ref<NetworkSpawnerFruit>> launchers = LaunchersOfThePeers(run);
    std::vector<Vec3> homes;
    for (const Ref<NetworkSpawnerFruit>& launcher : launchers) homes.push_back(launcher->Owner().Position());
    const Vec3 home = homes[static_cast<size_t>(run.Peer().Index())];
    StandBefore(run, launchers[static_cast<size_t>(run.Peer().Index())]->Owner());

    // Nobody cuts before every peer watches the fruit.
    run.Peer().Tell("player", std::to_string(log.self));
    std::vector<int> players;
    for (int peer = 0; peer < run.Peer().Count(); ++peer)
        players.push_back(std::stoi(run.Hear(peer, "player", kSecondsToMeet)));
    Cutter cutter(run, log, kBladeHand, home);
    CutTogether(run, cutter, log, players);

    run.Peer().Tell("log", log.Words());
    std::vector<std::map<std::uint32_t, FruitSeen>> logs;
    for (int peer = 0; peer < run.Peer().Count(); ++peer)
        logs.push_back(FruitLog::Read(run.Hear(peer, "log", kSecondsForAStep)));
    Agree(run, logs, players, homes);

    Traffic traffic;
    Watch watch(run, traffic);
    if (run.Peer().Index() == kShooter) {
        ShootTheStation(run, watch);
        run.Peer().Tell("measured", "");
    } else {
        LookAt(run, Spawned<ShootableFruitSpawner>(run, "shooting station", 1).front()->Owner().Position() + kUp);
        watch.Until(
            "the shooter has shot the station and measured",
            [&] {
                Require(!run.Peer().HasEnded(kShooter), "the shooter plays on until it has measured");
                return run.Peer().Heard(kShooter, "measured").has_value();
            },
            kSecondsForAStep);
    }
    Require(watch.SawTheRound(), "this device sees the station's round");
    fmt::print("{}\n", traffic.Line(run.Peer().Index()));
    traffic.Report(run.PlayReport());
    Require(traffic.mostFruit >= kBusy, fmt::format("{} or more shared fruit are seen at once", kBusy));

    // The host stays until everybody is done, which needs its room.
    run.Peer().Tell("done", "");
    if (run.Peer().IsHost())
        for (int peer = 1; peer < run.Peer().Count(); ++peer) run.Hear(peer, "done", kSecondsForAStep);
}
