#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/particles/particle_system.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/modes/apple_head_podium.h"
#include "multiplayer/modes/arena_mode.h"
#include "multiplayer/modes/client_records.h"
#include "multiplayer/modes/networked_game_mode_queue.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_player.h"
#include "player/rig/player_boundary.h"
#include "world/utility/collider_boundary.h"

namespace orvex {
namespace {

using engine::net::PlayerRef;
using engine::net::Runner;
using GameState = NetworkedGameMode::GameState;

/// Games of two in the hall's arena, with the apple, the shield and the bows, played as the players would: both queue,
/// each comes to its slot once its device has it, and the way back brings them to the hall.
class ArenaEndsTest : public PlayerSessionTest {
protected:
    ArenaEndsTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/arena", "@templates/multiplayer/fruit",
                            "@templates/multiplayer/weapons/bow_willow", "@templates/multiplayer/weapons/shield"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        Spawn(R"({ "from": "@templates/hub/arena" })");
    }

    /// A session of two, across `network` when given.
    void Begin(std::optional<engine::net::NetSimSettings> network = {}) {
        hostNetwork = network;
        StartSession(1);
        mode = &*Host()
                     .Spawn(*engine::Content::Load<engine::net::NetworkObject>("templates/multiplayer/arena"))
                     ->Owner()
                     .GetComponent<AppleHeadGameMode>();
        Run(0.5);
        seen = &ModeOn(Client());
        rig = LocalPlayer::LocalPlayerInstance;
        ASSERT_TRUE(rig && rig->NetworkPlayer());
        ASSERT_EQ(rig->NetworkPlayer()->InputAuthority(), Host().LocalPlayer());
        records = std::make_unique<ClientRecords>(listener, Client(), kHall);
    }

    void Queue() {
        for (Runner* runner : {&Host(), &Client()}) {
            ModeOn(*runner).Owner().GetComponent<NetworkedGameModeQueue>()->AddLocalPlayerToQueue();
            Run(0.1);
        }
    }

    /// The slot of `player` in `game`'s copy of the mode, or -1.
    static int SlotOf(const AppleHeadGameMode& game, PlayerRef player) {
        for (int i = 0; i < NetworkedGameMode::kSlotCount; ++i)
            if (game.ActivePlayers[i].m_playerRef == player) return i;
        return -1;
    }
    /// The state and the scores, as a board shows them.
    static std::string Shown(const AppleHeadGameMode& game) {
        std::string shown(engine::EnumName(game.CurrentState.Get()));
        for (int i = 0; i < NetworkedGameMode::kSlotCount; ++i)
            shown += fmt::format(" {}", game.ActivePlayers[i].m_score);
        return shown;
    }
    Vec3 SlotHead(int slot) const {
        // Raised by the podium by the end of the countdown.
        return mode->Players()[static_cast<std::size_t>(slot)].m_transform->Position() + Vec3(0, 2.15f, 0);
    }

    /// One frame of `length` for everyone, after which each player stands where its own device puts it: the client's
    /// head comes to its slot half a second after its device sees it and goes back to the hall once its game has
    /// ended there; one process has one rig, the host's player's, which stands in that player's slot once there.
    void Frame(double length) {
        Run(length, length);
        clock += length;
        // The client shows the host's state with the scores of the same tick, those of the newest snapshot that it
        // took, never those of another.
        if (Host().IsEnabled()) hostShown[Host().CurrentTick()] = Shown(*mode);
        if (const auto found = hostShown.find(Client().LatestServerTick()); found != hostShown.end())
            EXPECT_EQ(Shown(*seen), found->second) << "at tick " << found->first;
        const int slot = seen->CurrentState.Get() == GameState::Inactive ? -1 : SlotOf(*seen, Client().LocalPlayer());
        if (slot < 0) {
            slotSeenAt = -1;
            if (arrived) records->TeleportTo(kHall);
            arrived = false;
        } else if (slotSeenAt < 0) {
            slotSeenAt = clock;
        } else if (!arrived && clock - slotSeenAt >= 0.5) {
            records->TeleportTo(SlotHead(slot));
            arrived = true;
        }
        const GameState host = mode->CurrentState.Get();
        if (host != GameState::Inactive && host != GameState::WaitingForPlayers && !rig->IsTeleporting()) {
            if (const int own = SlotOf(*mode, Host().LocalPlayer()); own >= 0) {
                const Vec3 place = mode->Players()[static_cast<std::size_t>(own)].m_transform->Position();
                rig->Owner().SetPosition({place.x, rig->Owner().Position().y, place.z});
            }
        }
    }

    struct Played {
        std::vector<GameState> states;  ///< The host's, in order.
        double playedFor = -1;          ///< From play's start to its end.
        float best = 0;                 ///< The highest score when play ended.
        int winner = -1;                ///< The slot ranked first.
        std::string sparks;             ///< What sparks show as the way back is counted down, on each device.
    };

    /// On `game`'s device, the sparks that show over each slot's winner and at the end, or "gone".
    static std::string Sparks(const AppleHeadGameMode& game) {
        std::string shown;
        for (std::size_t i = 0; i < game.Players().size(); ++i) {
            const Object* effect = game.Owner().Find(fmt::format("Slot{}/Winner", i));
            if (!effect) return "gone";
            if (effect->IsActiveSelf()) shown += fmt::format("Slot{} ", i);
        }
        const Object* end = game.Owner().Find("GameOver");
        if (!end) return "gone";
        return end->IsActiveSelf() ? shown + "GameOver" : shown;
    }

    /// Queues both, unless they queued during the last game's final scores, and plays one game to its end on frames of
    /// 1/30 s, calling `during` after each frame. With `next`, both queue for the next game while the final scores
    /// show.
    Played PlayGame(const std::function<void()>& during = {}, bool next = false) {
        if (!std::exchange(queued, false)) Queue();
        Played played;
        double playFrom = -1;
        for (double start = clock; clock - start < 60;) {
            Frame(1.0 / 30);
            if (during) during();
            if (std::exchange(stop, false)) break;
            const GameState host = mode->CurrentState.Get();
            if (played.states.empty() ? host != GameState::Inactive : host != played.states.back()) {
                if (!played.states.empty() && mode->PreviousState.Get() != played.states.back())
                    played.states.push_back(mode->PreviousState.Get());
                played.states.push_back(host);
                if (host == GameState::Playing) playFrom = clock;
                if (playFrom >= 0 && played.playedFor < 0 && host != GameState::Playing) {
                    played.playedFor = clock - playFrom;
                    played.best = std::max(mode->ActivePlayers[0].m_score, mode->ActivePlayers[1].m_score);
                }
            }
            if (host == GameState::ReturnToLobby && played.winner < 0) {
                played.winner = mode->GetFinalScore().front().m_index;
                played.sparks = Sparks(*mode) + " | " + Sparks(*seen);
            }
            if (next && !queued && host == GameState::GameOverScore) {
                Queue();
                queued = true;
            }
            if (!played.states.empty() && host == GameState::Inactive && (next || seen->CurrentState.Get() == host))
                break;
        }
        if (next) return played;
        // Until both are back in the hall.
        for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 30);
        return played;
    }

    static std::string Story(const std::vector<GameState>& states) {
        std::string story;
        for (const GameState state : states) story += fmt::format("{} ", engine::EnumName(state));
        return story;
    }

    /// Stalls the host's process, as a window dragged or hidden does, while the client goes on.
    void StallHost(double seconds) {
        Host().SetEnabled(false);
        for (double stalled = 0; stalled < seconds; stalled += 1.0 / 30) Frame(1.0 / 30);
        Host().SetEnabled(true);
    }

    static constexpr Vec3 kHall{0, 1.65f, 12};
    AppleHeadGameMode* mode = nullptr;
    AppleHeadGameMode* seen = nullptr;
    Ref<LocalPlayer> rig;
    std::unique_ptr<ClientRecords> records;
    double clock = 0;
    double slotSeenAt = -1;
    bool arrived = false;
    bool queued = false;
    bool stop = false;                                   ///< Set by a step of the game to end the game's loop after it.
    std::map<engine::net::Tick, std::string> hostShown;  ///< What the host's board shows, by tick.
};

TEST_F(ArenaEndsTest, AHostStalledAtTheCountdownsEndOrPlaysStartPlaysOnToTheWinningScore) {
    // Across a network that delays, reorders, loses and repeats, as players' do.
    Begin(engine::net::NetSimSettings{.latencyMs = 60, .jitterMs = 20, .loss = 0.05f, .duplicates = 0.05f});
    struct Stall {
        GameState in;
        double after;  ///< Seconds into that state, on the host.
        double seconds;
        bool whole = false;  ///< The whole process stalls, the client's device with it: one long frame.
    };
    const Stall stalls[] = {
        {GameState::StartGameSequence, 2.8, 0.5},
        {GameState::StartGameSequence, 2.8, 1},
        {GameState::StartGameSequence, 2.8, 3},
        {GameState::Playing, 0, 0.5},
        {GameState::Playing, 0, 3},
        {GameState::WaitingForPlayers, 1.0, 3},
        {GameState::StartGameSequence, 2.8, 3, true},
        {GameState::Playing, 0, 1, true},
        {GameState::Playing, 0, 3, true},
        {GameState::WaitingForPlayers, 0, 2, true},
    };
    for (const Stall& stall : stalls) {
        double enteredAt = -1;
        bool done = false;
        const Played played = PlayGame([&] {
            if (mode->CurrentState.Get() != stall.in) return;
            if (enteredAt < 0) enteredAt = clock;
            if (!done && clock - enteredAt >= stall.after) {
                done = true;
                stall.whole ? Frame(stall.seconds) : StallHost(stall.seconds);
            }
        });
        const std::string name = fmt::format("{} s into {} for {} s{}", stall.after, engine::EnumName(stall.in),
                                             stall.seconds, stall.whole ? " in one frame" : "");
        EXPECT_TRUE(done) << name;
        EXPECT_EQ(Story(played.states),
                  "WaitingForPlayers StartGameSequence Playing GameOver GameOverScore ReturnToLobby EndGame Inactive ")
            << name;
        EXPECT_GT(played.best, 30) << name;
        // The winner's sparks go off in every game of the row.
        EXPECT_EQ(played.sparks, fmt::format("Slot{0} GameOver | Slot{0} GameOver", played.winner)) << name;
    }
}

TEST_F(ArenaEndsTest, ASlotsVolumeTrackingAHeadAfreshSeesItInsideOnceAndNeverLeaveUnlessItLeaves) {
    StartSession(0);
    engine::net::NetworkObject* arena =
        Host().Spawn(*engine::Content::Load<engine::net::NetworkObject>("templates/multiplayer/arena"));
    ASSERT_TRUE(arena);
    Run(0.2);
    ColliderBoundary& volume = *arena->Owner().Find("Slot3/Volume")->GetComponent<ColliderBoundary>();
    const Vec3 inside = volume.Owner().Position() + Vec3(0, 1.7f, 0);
    const Vec3 alsoInside = inside + Vec3(0.5f, 0.3f, -0.4f);
    const Vec3 outside = inside + Vec3(0, 0, 3);
    struct Case {
        const char* name;
        Vec3 before;  ///< Where the head stands, tracked, for a while.
        Vec3 with;    ///< Where it is put in the frame in which it is tracked afresh.
        bool twice;   ///< Tracked afresh twice in that frame.
        const char* story;
    };
    const Case cases[] = {
        {"already inside", inside, inside, false, "+"},
        {"already inside, twice", inside, inside, true, "+"},
        {"arriving in that step", outside, inside, false, "+"},
        {"moving within it in that step", inside, alsoInside, false, "+"},
        {"leaving in that step", inside, outside, false, ""},
        {"staying out", outside, outside, false, ""},
    };
    for (const Case& each : cases) {
        Object& head = Spawn(R"({ "layer": "Player", "position": [0, 20, 0],
            "SphereCollider": { "m_radius": 0.12, "m_isTrigger": true } })");
        Collider& collider = *head.GetComponent<engine::Collider>();
        std::string story;
        volume.m_onEnteredBoundary.Subscribe(&listener, [&](Collider&) { story += "+"; });
        volume.m_onLeftBoundary.Subscribe(&listener, [&](Collider&) { story += "-"; });
        volume.SetColliderTracked(&collider);
        head.SetPosition(each.before);
        Run(0.2);
        story.clear();
        head.SetPosition(each.with);
        volume.SetColliderTracked(&collider);
        if (each.twice) volume.SetColliderTracked(&collider);
        for (int step = 0; step < 12; ++step) {
            Run(1.0 / 30, 1.0 / 30);
            EXPECT_EQ(volume.IsInsideBoundary(), each.with != outside) << each.name << " step " << step;
        }
        EXPECT_EQ(story, each.story) << each.name;
        volume.m_onEnteredBoundary.UnsubscribeAll(&listener);
        volume.m_onLeftBoundary.UnsubscribeAll(&listener);
        volume.SetColliderTracked(nullptr);
        engine::DestroyImmediate(head);
    }
}

TEST_F(ArenaEndsTest, AClientThatMissesStatesBetweenTwoSnapshotsShowsEachGameAsItStands) {
    // On a quiet network, whose snapshots are all there when the device goes on.
    Begin();
    const auto boardShows = [&](const char* screen) {
        return seen->Owner().Find(fmt::format("RightBoard/Screen/{}", screen))->IsActiveSelf();
    };
    // Its device stops, as a window dragged or hidden does, until the host is in `until`: the first snapshot that it
    // takes then is of that state.
    const auto stallClient = [&](GameState until) {
        Client().SetEnabled(false);
        while (mode->CurrentState.Get() != until) Frame(1.0 / 30);
        Frame(0.3);
        Client().SetEnabled(true);
        Frame(1.0 / 30);
        EXPECT_EQ(seen->CurrentState.Get(), until);
    };
    // First from just before play ends until the final scores show; then from the end of the return's countdown until
    // the next game, queued meanwhile, waits for its players.
    int stalls = 0;
    PlayerBoundary* kept = nullptr;
    PlayGame(
        [&] {
            const GameState host = mode->CurrentState.Get();
            if (stalls == 0 && host == GameState::Playing &&
                std::max(mode->ActivePlayers[0].m_score, mode->ActivePlayers[1].m_score) >= 29.5f) {
                const int slot = SlotOf(*seen, Client().LocalPlayer());
                kept = seen->Players()[static_cast<std::size_t>(slot)].m_localPlayerBoundary.Get();
                ASSERT_TRUE(kept->Enabled());
                ++stalls;
                stallClient(GameState::GameOverScore);
                EXPECT_TRUE(boardShows("Final"));
            } else if (stalls == 1 && host == GameState::ReturnToLobby && mode->Countdown() <= 1) {
                // Else the slot would put it back in the arena as the way back takes it out.
                EXPECT_FALSE(kept->Enabled()) << "its slot still holds it";
                ++stalls;
                stallClient(GameState::WaitingForPlayers);
                // The podiums that the last game raised are down for the next game's players to arrive on.
                for (const NetworkedGameMode::PlayerData& slot : seen->Players()) {
                    const auto& podium = static_cast<const AppleHeadPodium&>(*slot.m_podium);
                    EXPECT_NEAR(podium.Owner().Position().y, podium.PlayerStartPosition().y, 1e-3f);
                }
                stop = true;
            }
        },
        true);
    ASSERT_EQ(stalls, 2);
    // Its device never saw the last game end: the sparks of that end are still switched on there, long burnt out.
    const auto burning = [](const AppleHeadGameMode& game, const char* effect) {
        return game.Owner().Find(effect)->GetComponent<engine::ParticleSystem>()->HasLife();
    };
    double finalFrom = -1;
    std::string lit;
    const Played second = PlayGame([&] {
        if (seen->CurrentState.Get() == GameState::Playing) EXPECT_TRUE(boardShows("Score") && !boardShows("Final"));
        if (mode->CurrentState.Get() != GameState::GameOverScore || !lit.empty()) return;
        if (finalFrom < 0) finalFrom = clock;
        if (clock - finalFrom < 0.5) return;
        // Half a second into the final scores, the sparks of this game's end burn on every device.
        const std::string winner = fmt::format("Slot{}/Winner", mode->GetFinalScore().front().m_index);
        for (const AppleHeadGameMode* game : {mode, seen}) {
            lit += fmt::format("{} {} | ", burning(*game, winner.c_str()) ? "winner" : "-",
                               burning(*game, "GameOver") ? "end" : "-");
        }
    });
    EXPECT_EQ(lit, "winner end | winner end | ");
    EXPECT_GT(second.best, 30);
    EXPECT_EQ(Story(second.states),
              "WaitingForPlayers StartGameSequence Playing GameOver GameOverScore ReturnToLobby EndGame Inactive ");
}

}  // namespace
}  // namespace orvex
