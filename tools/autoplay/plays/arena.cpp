#include "autoplay/gestures/arena.h"

#include <algorithm>
#include <set>

#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/online.h"
#include "autoplay/play.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/reflection/type.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/modes/networked_game_mode_queue.h"
#include "multiplayer/modes/synced_scoreboard.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/network_socket.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/weapons/network_bow.h"
#include "platform/provider_base.h"
#include "player/locomotion/teleport_location.h"
#include "player/rig/player_boundary.h"

// A game of the apple-head arena for everyone in a private room of the Social Hall. They all queue at the arena's board
// in the hall, count down and are teleported into their slots. One wears the apple and holds the shield; the others
// shoot at it with their bows, and whoever cuts it wears the next one. The carrier scores three points a second; the
// first above thirty wins. The last player quits its game in the middle of play, and the others play on to the end.
// Every peer must then rank the same scores, stand in the hall again and hold nothing that the game took. Those who
// stayed then play a second game at once, which only its own rules may end.

using namespace orvex;
using namespace orvex::autoplay;

namespace {

using GameState = NetworkedGameMode::GameState;
using engine::net::PlayerRef;

/// Of the wall's clock: the host walks through the garden first.
constexpr float kSecondsForTheRoom = 900;
constexpr float kSecondsToQueue = 300;
constexpr float kSecondsForAStep = 120;
/// Of play: the last player leaves as soon as it wears the apple after the first, or at the second at the latest,
/// before anyone can have won.
constexpr float kSecondsBeforeLeaving = 4;
constexpr float kSecondsLatestLeaving = 7;
constexpr float kSecondsOfPlay = 180;
/// At most, before the first shot at a new carrier.
constexpr float kSecondsOfHesitation = 1.5f;
constexpr float kNearThePlace = 1.0f;  ///< Metres.
constexpr float kNearTheExit = 4.0f;   ///< Metres: the players come back a step apart.
/// Metres, before the queue's board: the players stand in rows of four at most, since the hall's players board beside
/// it stands between the end of a longer row and the join button.
constexpr float kPlacesApart = 0.8f;
constexpr float kRowsApart = 0.9f;
constexpr int kPlacesInARow = 4;

engine::net::Runner& SessionRunner() {
    Require(ServerManager::Instance && ServerManager::Instance->Runner(), "the player is in a session");
    return *ServerManager::Instance->Runner();
}

AppleHeadGameMode* FindMode() {
    for (const Ref<AppleHeadGameMode>& mode : FindComponents<AppleHeadGameMode>())
        if (mode->IsSpawned()) return mode.Get();
    return nullptr;
}

AppleHeadGameMode& Mode() {
    AppleHeadGameMode* mode = FindMode();
    Require(mode != nullptr, "the arena's game is in the session");
    return *mode;
}

int SlotOf(const NetworkedGameMode& mode, PlayerRef player) {
    for (int i = 0; i < NetworkedGameMode::kSlotCount; ++i)
        if (!player.IsNone() && mode.SlotAt(i).m_playerRef == player) return i;
    return -1;
}

int LocalSlot() { return SlotOf(Mode(), SessionRunner().LocalPlayer()); }

bool IsOver(GameState state) {
    return state == GameState::GameOver || state == GameState::GameOverScore || state == GameState::ReturnToLobby ||
           state == GameState::EndGame;
}

bool IsAborted(GameState state) {
    return state == GameState::AbortingPlayersDisconnected || state == GameState::AbortingPlayersCheating;
}

/// The last peer leaves in the middle of the game; a game of two would end with it.
bool IsTheLeaver(const GameRun& run) { return run.Peer().Count() >= 3 && run.Peer().Index() == run.Peer().Count() - 1; }

/// The peers that stay to the end, this one included.
std::vector<int> Stayers(const GameRun& run) {
    std::vector<int> peers;
    for (int peer = 0; peer < run.Peer().Count(); ++peer)
        if (run.Peer().Count() < 3 || peer != run.Peer().Count() - 1) peers.push_back(peer);
    return peers;
}

/// Every peer that stays tells `step`, and hears it from the others.
void Together(GameRun& run, std::string_view step) {
    run.Peer().Tell(step, "");
    for (const int peer : Stayers(run)) run.Hear(peer, step, kSecondsForAStep);
}

/// The apple on the carrier's head, as this device shows it: a fruit of the session beside the carrier's head.
std::optional<Vec3> ApplePosition(const AppleHeadGameMode& mode) {
    NetworkPlayer* carrier = mode.FindNetworkPlayer(mode.Carrier().m_playerRef);
    if (!carrier || !carrier->SocketHead()) return std::nullopt;
    const Vec3 socket = carrier->SocketHead()->Owner().Position();
    std::optional<Vec3> nearest;
    for (const Ref<SyncedFruit>& fruit : FindComponents<SyncedFruit>()) {
        const Vec3 at = fruit->Owner().Position();
        if (fruit->IsSliced() || Distance(at, socket) > 0.5f) continue;
        if (!nearest || Distance(at, socket) < Distance(*nearest, socket)) nearest = at;
    }
    return nearest;
}

/// The ranking that this device shows at the end: each player's slot, name and exact score, best first.
std::string Ranking(const AppleHeadGameMode& mode) {
    std::string ranking;
    for (const NetworkedGameMode::FinalScore& row : mode.GetFinalScore()) {
        if (row.m_player.m_playerRef.IsNone()) continue;
        const NetworkPlayer* player = mode.FindNetworkPlayer(row.m_player.m_playerRef);
        ranking += fmt::format("{}:{}={:a};", row.m_index, player ? player->PlayerName.Get().ToString() : "?",
                               row.m_player.m_score);
    }
    return ranking;
}

/// What the session sends and receives while the game runs, and what its ticks cost the host.
struct Traffic {
    engine::net::NetStatistics start;
    std::chrono::steady_clock::time_point since;
    std::vector<double> tickMs;
    double lastTick = -1;
    // What changes in the state that the host sends: words that differ from the tick before, by object name.
    engine::net::Tick seenTick = 0;
    std::map<std::uint32_t, std::vector<engine::net::Word>> lastWords;
    std::map<std::string, double> changedWords;
    /// On the host: the bytes of snapshot entries sent to all clients so far, by object name.
    std::map<std::string, double> entryBytes;

    void Begin() {
        start = SessionRunner().Statistics();
        since = std::chrono::steady_clock::now();
        entryBytes = EntryBytes();
    }
    void Sample() {
        const engine::net::Runner& runner = SessionRunner();
        if (!runner.IsServer()) return;
        const double tick = runner.Statistics().lastTickSeconds;
        if (tick != lastTick) tickMs.push_back(1000 * tick);
        lastTick = tick;
        if (runner.CurrentTick() == seenTick) return;
        seenTick = runner.CurrentTick();
        for (const engine::net::NetworkObject* object : runner.Objects()) {
            if (!object || !object->IsSpawned()) continue;
            const std::span<const engine::net::Word> words = object->Words();
            std::vector<engine::net::Word>& last = lastWords[object->Id().raw];
            if (last.size() == words.size()) {
                for (std::size_t i = 0; i < words.size(); ++i)
                    if (words[i] != last[i]) ++changedWords[std::string(object->Owner().Name())];
            }
            last.assign(words.begin(), words.end());
        }
    }
    void End(Report& report) const {
        const engine::net::NetStatistics& statistics = SessionRunner().Statistics();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
        const auto rate = [&](std::uint64_t now, std::uint64_t then) {
            return static_cast<double>(now - then) / seconds;
        };
        report.figures["gameSeconds"] = seconds;
        report.figures["gameUpBytesPerSecond"] = rate(statistics.bytesSent, start.bytesSent);
        report.figures["gameDownBytesPerSecond"] = rate(statistics.bytesReceived, start.bytesReceived);
        EndByKind(report, statistics, seconds);
        // The five objects whose state changes most, in words a second.
        std::vector<std::pair<double, std::string>> most;
        for (const auto& [name, words] : changedWords) most.emplace_back(words / seconds, name);
        std::ranges::sort(most, std::greater<>());
        for (std::size_t i = 0; i < most.size() && i < 5; ++i)
            report.figures["changedWordsPerSecond." + most[i].second] = most[i].first;
        EndByObject(report, statistics, seconds);
        if (tickMs.empty()) return;
        std::vector<double> sorted = tickMs;
        std::ranges::sort(sorted);
        report.figures["hostTickMsMedian"] = sorted[sorted.size() / 2];
        report.figures["hostTickMsP99"] = sorted[sorted.size() * 99 / 100];
    }

private:
    static std::map<std::string, double> EntryBytes() {
        std::map<std::string, double> bytes;
        const engine::net::Runner& runner = SessionRunner();
        if (!runner.IsServer()) return bytes;
        for (const engine::net::ObjectTraffic& each : runner.SnapshotTrafficByObject())
            bytes[each.name] += static_cast<double>(each.bytes);
        return bytes;
    }

    /// Each kind of message that went either way, and what the transport adds of its own to all of them. A client's
    /// `gameUpBytesPerSecond.Inputs` is what its input records cost.
    void EndByKind(Report& report, const engine::net::NetStatistics& statistics, double seconds) const {
        std::uint64_t sent = 0;
        std::uint64_t received = 0;
        for (int kind = 0; kind < engine::net::kTrafficKindCount; ++kind) {
            const std::string name(engine::net::NameOf(static_cast<engine::net::TrafficKind>(kind)));
            const std::uint64_t up = statistics.sentByKind[kind].bytes - start.sentByKind[kind].bytes;
            const std::uint64_t down = statistics.receivedByKind[kind].bytes - start.receivedByKind[kind].bytes;
            sent += up;
            received += down;
            if (up > 0) report.figures["gameUpBytesPerSecond." + name] = static_cast<double>(up) / seconds;
            if (down > 0) report.figures["gameDownBytesPerSecond." + name] = static_cast<double>(down) / seconds;
        }
        const auto transport = [&](std::uint64_t total, std::uint64_t then, std::uint64_t counted) {
            return static_cast<double>(total - then - std::min(total - then, counted)) / seconds;
        };
        const auto inputs = static_cast<int>(engine::net::TrafficKind::Inputs);
        const std::uint64_t inputMessages = statistics.sentByKind[inputs].messages - start.sentByKind[inputs].messages;
        if (inputMessages > 0) {
            report.figures["gameBytesPerInputMessage"] =
                static_cast<double>(statistics.sentByKind[inputs].bytes - start.sentByKind[inputs].bytes) /
                static_cast<double>(inputMessages);
        }
        report.figures["gameUpBytesPerSecond.Transport"] = transport(statistics.bytesSent, start.bytesSent, sent);
        report.figures["gameDownBytesPerSecond.Transport"] =
            transport(statistics.bytesReceived, start.bytesReceived, received);
    }

    /// On the host: the snapshot entries of the objects that took most, by name, in bytes a second to all clients, and
    /// what the snapshots took besides.
    void EndByObject(Report& report, const engine::net::NetStatistics& statistics, double seconds) const {
        if (!SessionRunner().IsServer()) return;
        std::vector<std::pair<double, std::string>> most;
        for (const auto& [name, bytes] : EntryBytes()) {
            const auto before = entryBytes.find(name);
            const double sent = bytes - (before == entryBytes.end() ? 0 : before->second);
            if (sent > 0) most.emplace_back(sent / seconds, name);
        }
        std::ranges::sort(most, std::greater<>());
        for (std::size_t i = 0; i < most.size() && i < 8; ++i)
            report.figures["snapshotBytesPerSecond." + most[i].second] = most[i].first;
        report.figures["snapshotHeaderBytesPerSecond"] =
            static_cast<double>(statistics.snapshotHeaderBytes - start.snapshotHeaderBytes) / seconds;
    }
};

/// On the host: how many players the queue takes into a game.
void RequirePlayers(int count) {
    NetworkedGameModeQueue& queue = *Mode().GetComponent<NetworkedGameModeQueue>();
    const engine::FieldAddress required = engine::FindFieldByPath(queue, "m_playersRequiredToStart");
    Require(static_cast<bool>(required), "the queue says how many players it requires");
    *static_cast<std::int32_t*>(required.address) = count;
}

void MeetInTheRoom(GameRun& run) {
    if (run.Peer().IsHost()) {
        HostThroughThePortal(run);
    } else {
        JoinByInvite(run, kSecondsForTheRoom);
    }
    run.WaitUntil("the arena's game is in the session", [] { return FindMode() != nullptr; }, 60);
    if (run.Peer().IsHost()) {
        // The arena starts a game with as many as its queue requires; this play brings everyone in the room.
        RequirePlayers(run.Peer().Count());
        run.Peer().Tell("queue", "");
    } else {
        run.Hear(0, "queue", kSecondsForAStep);
    }
}

/// The locks that a game takes, as this device holds them.
struct Holds {
    bool highPerformance = false;
    bool current = false;
    bool networkBlocks = false;
    bool rigBlocks = false;
    bool playerInGame = false;  ///< A faction or a game mode on the networked player.
    bool boundaries = false;    ///< A slot's boundary that keeps a player in place.

    static Holds Now() {
        Holds holds;
        const Platform::ProviderBase* provider = Platform::ProviderBase::Instance.Get();
        holds.highPerformance = provider && provider->HighPerformanceModeCPU.IsLocked();
        holds.current = static_cast<bool>(NetworkedGameMode::Current.Get());
        if (AppleHeadGameMode* mode = FindMode()) {
            if (NetworkPlayer* local = mode->FindNetworkPlayer(SessionRunner().LocalPlayer())) {
                holds.networkBlocks = local->LocomotionBlock || local->GrabBlock || local->SettingsBlock;
                holds.playerInGame = local->Faction() || local->CurrentGameMode.Get().IsValid();
            }
            for (const NetworkedGameMode::PlayerData& slot : mode->Players())
                holds.boundaries |= slot.m_localPlayerBoundary && slot.m_localPlayerBoundary->Enabled();
        }
        holds.rigBlocks =
            Rig().LocomotionBlock.IsLocked() || Rig().GrabBlock.IsLocked() || Rig().SettingsButtonBlock.IsLocked();
        return holds;
    }
    std::string Describe() const {
        return fmt::format(
            "processor level held {}, a current game {}, the networked player's blocks {}, the rig's {}, a faction or "
            "game mode {}, a slot's boundary {}",
            highPerformance, current, networkBlocks, rigBlocks, playerInGame, boundaries);
    }
    bool operator==(const Holds&) const = default;
};

void QueueUp(GameRun& run) {
    const int inARow = std::min(run.Peer().Count(), kPlacesInARow);
    const float middle = static_cast<float>(inARow - 1) / 2;
    const int row = run.Peer().Index() / inARow;
    const int place = run.Peer().Index() % inARow;
    JoinArenaQueue(run, (static_cast<float>(place) - middle) * kPlacesApart, static_cast<float>(row) * kRowsApart);
    // The last to queue starts the countdown; the others wait for it at the board.
    const NetworkedGameModeQueue& queue = *Mode().GetComponent<NetworkedGameModeQueue>();
    run.WaitUntil(
        "the queue counts down",
        [&] {
            return queue.CurrentQueueState.Get() != NetworkedGameModeQueue::QueueState::Queueing ||
                   Mode().CurrentState.Get() != GameState::Inactive;
        },
        kSecondsToQueue);
    if (queue.CurrentQueueState.Get() == NetworkedGameModeQueue::QueueState::Countdown) run.Screenshot("countdown");
}

void EnterTheArena(GameRun& run) {
    run.WaitUntil(
        "the player has a slot of the game", [] { return Mode().CurrentState.Get() != GameState::Inactive; }, 30);
    const int slot = LocalSlot();
    Require(slot >= 0, "every queued player has a slot of the game");
    const Vec3 place = Mode().PlayerDataAt(slot)->m_transform->Position();
    run.WaitUntil(
        "the player stands in its slot of the arena",
        [&] {
            return !Rig().IsTeleporting() &&
                   Length(ProjectOnPlane(HeadPose(run).position - place, kUp)) < kNearThePlace;
        },
        30);
    LookAt(run, Mode().Owner().Position() + kUp * 1.5f);
    run.WaitUntil(
        "play begins",
        [] {
            const GameState state = Mode().CurrentState;
            Require(!IsAborted(state), "the game is not aborted before it begins");
            return state == GameState::Playing;
        },
        30);
    run.Screenshot("arena");
}

/// How fast the carrier's score grows on the host, by the session's ticks, over the stretches between two looks at it
/// in which one carrier kept the apple.
struct ScoreRate {
    int slot = -1;
    engine::net::Tick tick = 0;
    float score = 0;
    double points = 0;
    double seconds = 0;

    void Watch(const AppleHeadGameMode& mode) {
        const engine::net::Runner& runner = SessionRunner();
        const int carrier = mode.ActivePlayerIndex;
        const float now = mode.SlotAt(carrier).m_score;
        if (carrier == slot && runner.CurrentTick() > tick) {
            points += now - score;
            seconds += static_cast<double>(runner.CurrentTick() - tick) / runner.TickRate();
        }
        slot = carrier;
        tick = runner.CurrentTick();
        score = now;
    }
    double PointsPerSecond() const { return seconds > 0 ? points / seconds : 0; }
};

/// On the host: how often the apple changed hands while the player who lost it stayed in the game, as when an archer's
/// arrow cuts it. A carrier who leaves hands it on too, but its slot is empty by then.
struct ApplesTaken {
    PlayerRef carrier;
    int count = 0;
    std::set<std::int32_t> carriers;  ///< Everyone who wore it.

    void Watch(const AppleHeadGameMode& mode) {
        const PlayerRef now = mode.Carrier().m_playerRef;
        if (!now.IsNone()) carriers.insert(now.raw);
        if (!carrier.IsNone() && !now.IsNone() && now != carrier && SlotOf(mode, carrier) >= 0) ++count;
        carrier = now;
    }
};

/// Whichever the player holds: the bow, as an archer, or the shield, as the carrier.
HandSide HoldingHand(const NetworkPlayer& player) {
    const Ref<NetworkHand> hand = player.UndominantHand();
    return hand ? hand->Side() : HandSide::Left;
}

/// Plays until the game is over; false for the player who leaves in the middle.
bool PlayTheGame(GameRun& run, Traffic& traffic, bool measures = true) {
    SessionArcher archer(run);
    archer.unsteadiness = 1.5f;
    bool wasCarrier = false;
    int lookedAt = -1;  ///< The carrier's slot that this player last turned to.
    // Each archer takes its time before the first shot at a new carrier. All drawing at once, the one nearest the
    // carrier with the shortest way to the host would always cut first, and the apple would only pass between two.
    RandomSource hesitation(run.Options().seed);
    int hesitating = 0;  ///< Frames.
    int frame = 0;
    bool tookPicture = false;
    int carriers = 0;
    ScoreRate rate;
    ApplesTaken taken;
    for (;; ++frame) {
        AppleHeadGameMode& mode = Mode();
        const GameState state = mode.CurrentState;
        Require(!IsAborted(state), fmt::format("the game is not aborted, as it is in state {}, after {} frames of play",
                                               static_cast<int>(state), frame));
        if (IsOver(state)) break;
        Require(frame < RoundToInt(kSecondsOfPlay / GameRun::kFrameTime),
                fmt::format("the game ends within {} s", kSecondsOfPlay));
        NetworkPlayer* local = mode.FindNetworkPlayer(SessionRunner().LocalPlayer());
        Require(local != nullptr, "the player is in the session");
        const HandSide side = HoldingHand(*local);
        const bool isCarrier = mode.ActivePlayerIndex.Get() == LocalSlot();
        if (isCarrier != wasCarrier) {
            archer.Rest(side);
            if (isCarrier) ++carriers;
            wasCarrier = isCarrier;
        }
        const Ref<NetworkGrabbable> held =
            local->UndominantHand() ? local->UndominantHand()->CurrentGrabbable() : nullptr;
        const Ref<NetworkBow> bow = held ? held->GetComponent<NetworkBow>() : nullptr;
        const std::optional<Vec3> apple = ApplePosition(mode);
        if (!isCarrier && bow && apple && lookedAt != mode.ActivePlayerIndex.Get()) {
            // Faces the new carrier first, with the bow held low.
            archer.Rest(side);
            lookedAt = mode.ActivePlayerIndex;
            LookAt(run, *apple);
            frame += 18;
            hesitating = RoundToInt(hesitation.Range(0.0f, kSecondsOfHesitation) / GameRun::kFrameTime);
        } else if (!isCarrier && bow && apple && hesitating > 0) {
            --hesitating;
        } else if (!isCarrier && bow && apple) {
            archer.Aim(*bow, side, *apple);
        } else {
            // The carrier keeps the shield low, beside the hip: the archers may hit what it wears.
            for (const HandSide each : kHands) SetHandPose(run, each, RestPose(run, each));
            SetButton(run, side, ControllerButton::Grip, true);
        }
        run.Step();
        traffic.Sample();

        if (run.Peer().IsHost() && state == GameState::Playing) {
            rate.Watch(mode);
            taken.Watch(mode);
        }
        const bool mayLeave = frame >= RoundToInt(kSecondsBeforeLeaving / GameRun::kFrameTime);
        if (!tookPicture && mayLeave) {
            tookPicture = true;
            run.Screenshot("play");
        }
        if (IsTheLeaver(run) && mayLeave) {
            if (isCarrier || frame >= RoundToInt(kSecondsLatestLeaving / GameRun::kFrameTime)) {
                run.PlayReport().figures["leftAsCarrier"] = isCarrier ? 1 : 0;
                run.Peer().Tell("leaving", fmt::format("{} {}", isCarrier ? "carrier" : "archer",
                                                       SessionRunner().LocalPlayer().raw));
                run.Quit();
                return false;
            }
        }
    }
    archer.Rest(HoldingHand(*Mode().FindNetworkPlayer(SessionRunner().LocalPlayer())));
    if (run.Peer().IsHost()) {
        Require(rate.seconds > 1, "the apple is worn for more than a second in all");
        Require(std::abs(rate.PointsPerSecond() - 3) < 0.1,
                fmt::format("the carrier scores 3 points a second, not {}", rate.PointsPerSecond()));
        run.PlayReport().figures["carrierPointsPerSecond"] = rate.PointsPerSecond();
        // A game that its first carrier wins alone would not show that an arrow can take the apple.
        Require(taken.count > 0, "an archer takes the apple from its carrier at least once");
        run.PlayReport().figures["applesTaken"] = taken.count;
        run.PlayReport().figures["carriers"] = static_cast<double>(taken.carriers.size());
    }
    if (!measures) return true;
    run.PlayReport().figures["shots"] = archer.Shots();
    run.PlayReport().figures["timesCarrier"] = carriers;
    traffic.End(run.PlayReport());
    return true;
}

/// On the host: who quit in the middle of the game.
std::optional<PlayerRef> HearTheLeaver(GameRun& run) {
    if (run.Peer().Count() < 3) return std::nullopt;
    const std::string told = run.Hear(run.Peer().Count() - 1, "leaving", kSecondsForAStep);
    char role[16] = {};
    PlayerRef player;
    Require(std::sscanf(told.c_str(), "%15s %d", role, &player.raw) == 2, "the player who quits says who it was");
    fmt::print("The {} left in the middle of the game\n", role);
    return player;
}

void CompareTheScores(GameRun& run, std::optional<PlayerRef> leaver, std::string_view step = "scores") {
    run.WaitUntil(
        "the final scores are shown", [] { return Mode().CurrentState.Get() == GameState::GameOverScore; }, 30);
    AppleHeadGameMode& mode = Mode();
    const std::vector<NetworkedGameMode::FinalScore> ranking = mode.GetFinalScore();
    Require(!ranking.empty() && ranking.front().m_player.m_score > mode.MinScoreToWin(),
            fmt::format("the winner has more than {} points", mode.MinScoreToWin()));
    // The game lets go of a player who quits when the host hears of it. A goodbye lost on the way leaves the host to
    // notice the silence, which takes longer than a game.
    if (leaver) {
        const bool heard = !SessionRunner().IsPlayerValid(*leaver);
        const auto expected = static_cast<int>(Stayers(run).size()) + (heard ? 0 : 1);
        int players = 0;
        mode.IterateActivePlayers([&](int, const NetworkedGameMode::PlayerNetworkStruct&) { ++players; });
        Require(players == expected,
                fmt::format("the game ends with the {} players that the host knows of, not {}", expected, players));
        run.PlayReport().figures["departureHeardInTime"] = heard ? 1 : 0;
        if (!heard) fmt::print("The goodbye of the player who quit has not come: the host waits for its silence\n");
    }
    const std::string mine = Ranking(mode);
    fmt::print("Peer {} ranks {}\n", run.Peer().Index(), mine);
    const Object& board = Nearest<SyncedScoreboard>().Owner();
    const Object* screen = board.Find("Screen");
    LookAt(run, (screen ? screen : &board)->Position());
    run.Screenshot(step);
    run.Peer().Tell(step, mine);
    for (const int peer : Stayers(run)) {
        const std::string theirs = run.Hear(peer, step, kSecondsForAStep);
        Require(theirs == mine,
                fmt::format("peer {} ranks the scores as this one does: {} against {}", peer, theirs, mine));
    }
    if (step == "scores") run.PlayReport().figures["winningScore"] = ranking.front().m_player.m_score;
}

void BackInTheHall(GameRun& run, const Holds& before) {
    run.WaitUntil(
        "the player is back in the hall",
        [&] {
            const std::optional<TeleportLocation::Data> exit =
                TeleportLocation::FindTeleportLocation(AreaType::SocialHubInteriorArenaExit);
            return exit && !Rig().IsTeleporting() && Mode().CurrentState.Get() == GameState::Inactive &&
                   Length(ProjectOnPlane(HeadPose(run).position - exit->m_locationTransform->Position(), kUp)) <
                       kNearTheExit;
        },
        60);
    run.Wait(1);
    run.Screenshot("back");
    const Holds after = Holds::Now();
    Require(after == before, fmt::format("the game has let go of all it held: before it, {}; after it, {}",
                                         before.Describe(), after.Describe()));
    Require(IsInSession(), "the player is still in the session");
}

}  // namespace

PLAY_TOGETHER("arena", 3,
              "Queue in the Social Hall, play the apple-head arena to its end while one player leaves, and again") {
    run.MeasureEveryFrame(true);
    MeetInTheRoom(run);
    const Holds before = Holds::Now();
    QueueUp(run);
    EnterTheArena(run);
    Traffic traffic;
    traffic.Begin();
    if (!PlayTheGame(run, traffic)) return;
    std::optional<PlayerRef> leaver;
    if (run.Peer().IsHost()) leaver = HearTheLeaver(run);
    CompareTheScores(run, leaver);
    BackInTheHall(run, before);
    if (leaver) {
        run.WaitUntil(
            "the host hears that the player who quit has gone", [&] { return !SessionRunner().IsPlayerValid(*leaver); },
            kSecondsForAStep);
    }

    // Those who stayed play a second game straight after the first, which nothing of the first may end early: no
    // state, timer or score of it, nor a place that a player stood in then.
    if (run.Peer().IsHost()) RequirePlayers(static_cast<int>(Stayers(run).size()));
    Together(run, "again");
    QueueUp(run);
    EnterTheArena(run);
    Traffic second;
    second.Begin();
    PlayTheGame(run, second, false);
    CompareTheScores(run, std::nullopt, "scores-again");
    BackInTheHall(run, before);

    // The host stays until the others are done.
    Together(run, "done");
    HostStaysUntilTheOthersHaveEnded(run, kSecondsForAStep);
}
