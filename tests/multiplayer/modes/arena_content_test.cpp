#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/config/team_looks.h"
#include "core/types/local_rig.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/math/color.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/text/text_graphic.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "engine/ui/rect_transform.h"
#include "multiplayer/modes/apple_head_game_mode.h"
#include "multiplayer/modes/apple_head_podium.h"
#include "multiplayer/modes/apple_head_server_boundary.h"
#include "multiplayer/modes/arena_mode.h"
#include "multiplayer/modes/client_records.h"
#include "multiplayer/modes/networked_game_mode_queue.h"
#include "multiplayer/modes/synced_scoreboard.h"
#include "multiplayer/player_session.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/server_manager.h"
#include "world/areas/area_manager.h"
#include "world/utility/collider_boundary.h"

namespace orvex {
namespace {

using engine::net::PlayerRef;
using engine::net::Runner;
using GameState = NetworkedGameMode::GameState;

/// An element's rectangle on a board's screen, of which it is a part.
engine::Rect OnScreen(Object& element, const Object& screen) {
    engine::Rect rect = engine::RectTransform::Of(element).LocalRect();
    for (const Object* at = &element; at != &screen; at = at->Parent()) {
        rect.x += at->LocalPosition().x;
        rect.y += at->LocalPosition().y;
    }
    return rect;
}

/// The arena as the hall places it.
class ArenaContentTest : public PlayerSessionTest {
protected:
    ArenaContentTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/arena"] })");
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        place = &Spawn(R"({ "from": "@templates/hub/arena" })");
    }

    /// The arena's networked part, spawned by the host.
    engine::net::NetworkObject* SpawnArena() {
        return Host().Spawn(*engine::Content::Load<engine::net::NetworkObject>("templates/multiplayer/arena"));
    }

    Object* place = nullptr;
};

TEST_F(ArenaContentTest, TheArenaHasEightSlotsOfTwoFactionsAndItsQueueStartsAGameOfTwo) {
    StartSession(1);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    AppleHeadGameMode& mode = *arena->Owner().GetComponent<AppleHeadGameMode>();
    ASSERT_EQ(mode.Players().size(), 8u);
    for (std::size_t i = 0; i < mode.Players().size(); ++i) {
        const NetworkedGameMode::PlayerData& slot = mode.Players()[i];
        EXPECT_TRUE(slot.m_faction && slot.m_transform && slot.m_podium && slot.m_localPlayerBoundary) << i;
        EXPECT_EQ(slot.m_faction, mode.Players()[i % 2].m_faction) << i;
    }
    EXPECT_NE(mode.Players()[0].m_faction, mode.Players()[1].m_faction);
    EXPECT_EQ(mode.Scoreboards().size(), 3u);
    const NetworkedGameModeQueue& queue = *arena->Owner().GetComponent<NetworkedGameModeQueue>();
    EXPECT_EQ(queue.PlayersRequiredToStart(), 2);
    Run(0.5);

    for (Runner* runner : runners)
        ModeOn(*runner).Owner().GetComponent<NetworkedGameModeQueue>()->AddLocalPlayerToQueue();
    Run(4);
    EXPECT_EQ(mode.CurrentState.Get(), GameState::WaitingForPlayers);
    EXPECT_EQ(NetworkedGameMode::Current.Get(), &mode);
    // One process has one rig for both players, so their heads stand in no slot of their own: this sees play begin.
    for (int frame = 0; frame < 12 * 60 && mode.CurrentState.Get() != GameState::Playing &&
                        mode.CurrentState.Get() != GameState::AbortingPlayersCheating;
         ++frame)
        Run(1.0 / 60);
    EXPECT_EQ(mode.CurrentState.Get(), GameState::Playing);
    // The podium's lift has brought the player up by the time play begins.
    const Ref<LocalPlayer> rig = LocalPlayer::LocalPlayerInstance;
    ASSERT_TRUE(rig && rig->NetworkPlayer());
    const PlayerRef owner = rig->NetworkPlayer()->InputAuthority();
    const int slot = owner == mode.ActivePlayers[0].m_playerRef ? 0 : 1;
    ASSERT_EQ(mode.ActivePlayers[slot].m_playerRef, owner);
    const auto& podium = static_cast<const AppleHeadPodium&>(*mode.Players()[slot].m_podium);
    EXPECT_LT(podium.PlayerStartPosition().y, podium.PlayerEndPosition().y);
    EXPECT_NEAR(rig->Owner().Position().y, podium.PlayerEndPosition().y, 0.02f);
    // Every player has the faction of the slot.
    EXPECT_EQ(PlayerObject(Host(), Client()).Owner().GetComponent<NetworkPlayer>()->Faction(),
              mode.Players()[1].m_faction);
}

TEST_F(ArenaContentTest, GamesInARowEachEndOnlyByTheWinningScoreOnSlowUnevenFramesAndALossyNetwork) {
    // With the apple, the shield and the bows, which the carrier's rules need.
    engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/player", "@templates/multiplayer/arena", "@templates/multiplayer/fruit",
                        "@templates/multiplayer/weapons/bow_willow", "@templates/multiplayer/weapons/shield"] })");
    hostNetwork = engine::net::NetSimSettings{.latencyMs = 100, .jitterMs = 20, .loss = 0.05f, .seed = 3};
    StartSession(1);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    AppleHeadGameMode& mode = *arena->Owner().GetComponent<AppleHeadGameMode>();
    const AppleHeadServerBoundary& boundary = *mode.Owner().GetComponent<AppleHeadServerBoundary>();
    Run(0.5);
    AppleHeadGameMode& seen = ModeOn(Client());
    const Ref<LocalPlayer> rig = LocalPlayer::LocalPlayerInstance;
    ASSERT_TRUE(rig && rig->NetworkPlayer());
    ASSERT_EQ(rig->NetworkPlayer()->InputAuthority(), Host().LocalPlayer());

    // The client's records, as its player's rig makes them: in the hall, and in its slot once it has arrived there.
    const Vec3 hall(0, 1.65f, 12);
    ClientRecords clientRecords(listener, Client(), hall);

    struct Game {
        const char* name;
        bool clientFirst;               ///< It queues first, and so takes slot 0.
        GameState arrivesIn;            ///< Its head comes to its slot in this state, as the client sees it,
        double arrivesAfter;            ///< so many seconds after it first sees it.
        bool comesFromTheLast = false;  ///< It still stands in its slot of the last game when this one begins.
    };
    const Game games[] = {
        {"the first", false, GameState::WaitingForPlayers, 0.5},
        {"one straight after, the slots swapped, its head arriving during the countdown", true,
         GameState::StartGameSequence, 0.5},
        {"one straight after, its head arriving once play has begun", false, GameState::Playing, 0.5},
        {"one straight after, begun while its head still stands in the slot of the last, now the host's", true,
         GameState::WaitingForPlayers, 1, true},
    };
    // A desktop window under a software renderer: 15 to 25 frames a second, now and then one of up to half a second.
    std::mt19937 random(7);
    const auto frameLength = [&] {
        const double length = random() % 30 == 0 ? std::uniform_real_distribution(0.1, 0.5)(random)
                                                 : std::uniform_real_distribution(1.0 / 25, 1.0 / 15)(random);
        return std::round(length * 1000) / 1000;
    };
    const auto queue = [&](bool clientFirst) {
        Runner* order[] = {&Host(), &Client()};
        if (clientFirst) std::swap(order[0], order[1]);
        for (Runner* runner : order) {
            ModeOn(*runner).Owner().GetComponent<NetworkedGameModeQueue>()->AddLocalPlayerToQueue();
            Run(0.3);
        }
    };

    queue(games[0].clientFirst);
    bool arrived = false;
    for (std::size_t game = 0; game < std::size(games); ++game) {
        const Game& now = games[game];
        std::vector<GameState> hostStates;
        std::vector<GameState> clientStates;
        double clock = 0;
        double slotSeenAt = -1;  ///< When the client first saw the state in which its head arrives.
        double playFrom = -1;
        double playedFor = -1;
        bool queuedNext = false;
        while (clock < 60) {
            const double frame = frameLength();
            Run(frame, frame);
            clock += frame;
            const GameState host = mode.CurrentState.Get();
            if (hostStates.empty() ? host != GameState::Inactive : host != hostStates.back()) {
                // A state that lasted no frame, as the end's is, shows as the one before.
                const GameState before = mode.PreviousState.Get();
                if (!hostStates.empty() && before != hostStates.back()) hostStates.push_back(before);
                hostStates.push_back(host);
                if (host == GameState::Playing) {
                    playFrom = clock;
                    // This game's, of the few ticks since play began.
                    EXPECT_LT(mode.ActivePlayers[0].m_score + mode.ActivePlayers[1].m_score, 1) << now.name;
                    ASSERT_EQ(boundary.Players().size(), 2u) << now.name;
                    for (const AppleHeadServerBoundary::PlayerTracking& record : boundary.Players()) {
                        const bool own = record.m_networkPlayer.Get() == rig->NetworkPlayer().Get();
                        EXPECT_EQ(record.m_boundary->IsInsideBoundary(), own || now.arrivesIn != GameState::Playing)
                            << now.name;
                    }
                }
                if (host == GameState::GameOver) playedFor = clock - playFrom;
            }
            ASSERT_FALSE(host == GameState::AbortingPlayersCheating || host == GameState::AbortingPlayersDisconnected)
                << now.name;
            // What the client shows: only the states that the host went through, each with this game's scores.
            const GameState client = seen.CurrentState.Get();
            if (!hostStates.empty() && (clientStates.empty() ? client != GameState::Inactive || hostStates.size() > 1
                                                             : client != clientStates.back())) {
                clientStates.push_back(client);
                const float shown = std::max(seen.ActivePlayers[0].m_score, seen.ActivePlayers[1].m_score);
                const float scored = std::max(mode.ActivePlayers[0].m_score, mode.ActivePlayers[1].m_score);
                EXPECT_LE(shown, scored) << now.name << ": state " << static_cast<int>(client);
                if (client == GameState::WaitingForPlayers || client == GameState::StartGameSequence)
                    EXPECT_EQ(shown, 0) << now.name;
            }
            // The client's head leaves the arena with the way back, and comes to its slot of the next game a while
            // after it is given one.
            const int slot = seen.CurrentState.Get() == GameState::Inactive ? -1 : [&] {
                for (int i = 0; i < 2; ++i)
                    if (seen.ActivePlayers[i].m_playerRef == Client().LocalPlayer()) return i;
                return -1;
            }();
            const Game& next = queuedNext ? games[game + 1] : now;
            if (slot < 0 && arrived && client == GameState::Inactive) {
                if (!next.comesFromTheLast) clientRecords.TeleportTo(hall);
                arrived = false;
            }
            if (slot >= 0 && client == now.arrivesIn && slotSeenAt < 0) slotSeenAt = clock;
            if (slot >= 0 && !arrived && slotSeenAt >= 0 && clock - slotSeenAt >= now.arrivesAfter) {
                // Lifted by the podium by the end of the countdown.
                clientRecords.TeleportTo(mode.Players()[static_cast<std::size_t>(slot)].m_transform->Position() +
                                         Vec3(0, 2.15f, 0));
                arrived = true;
            }
            // One process has one rig, the host's player's: it stands in that player's slot once it is there. (The
            // client's arena teleport moves it too, and the host's head would be in the client's slot.)
            if (host != GameState::Inactive && host != GameState::WaitingForPlayers && !rig->IsTeleporting()) {
                for (int i = 0; i < 2; ++i) {
                    if (mode.ActivePlayers[i].m_playerRef != Host().LocalPlayer()) continue;
                    const Vec3 place = mode.Players()[static_cast<std::size_t>(i)].m_transform->Position();
                    rig->Owner().SetPosition({place.x, rig->Owner().Position().y, place.z});
                }
            }
            // The next game follows straight after: both queue again while this one's final scores show.
            if (host == GameState::GameOverScore && !queuedNext && game + 1 < std::size(games)) {
                queuedNext = true;
                queue(games[game + 1].clientFirst);
            }
            if (host == GameState::Inactive && client == GameState::Inactive && playedFor >= 0) break;
            if (queuedNext && host == GameState::Inactive) break;
        }
        ASSERT_GE(playFrom, 0) << now.name;
        // Thirty points at three a second, and more where the host's long frames left ticks out.
        EXPECT_GT(playedFor, 9.5) << now.name;
        EXPECT_GT(std::max(mode.ActivePlayers[0].m_score, mode.ActivePlayers[1].m_score), 30) << now.name;
        for (std::size_t i = 0, h = 0; i < clientStates.size(); ++i, ++h) {
            while (h < hostStates.size() && hostStates[h] != clientStates[i]) ++h;
            EXPECT_LT(h, hostStates.size()) << now.name << ": the client saw state "
                                            << static_cast<int>(clientStates[i]) << " out of the host's order";
        }
    }
}

TEST_F(ArenaContentTest, ASlotOfAnAbortedGameReportsNoBreachOfItsPlayerInTheNextGame) {
    StartSession(2);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    AppleHeadGameMode& mode = *arena->Owner().GetComponent<AppleHeadGameMode>();
    Run(0.5);
    // The last client's records put its head where the test says.
    Runner& third = Client(1);
    ClientRecords thirdsRecords(listener, third, Vec3(0, 1.65f, 12));
    struct Unsubscribe {
        Entity& listener;
        ~Unsubscribe() { AppleHeadServerBoundary::OnPlayerLeftBoundary->UnsubscribeAll(&listener); }
    } unsubscribe{listener};
    std::vector<PlayerRef> breaches;
    AppleHeadServerBoundary::OnPlayerLeftBoundary->Subscribe(&listener,
                                                             [&](PlayerRef player) { breaches.push_back(player); });
    const auto slotHead = [&](int slot) { return mode.Players()[slot].m_transform->Position() + Vec3(0, 1.65f, 0); };

    // A game of three in which the third stands in slot 2, aborted.
    const PlayerRef players[] = {Host().LocalPlayer(), Client().LocalPlayer(), third.LocalPlayer()};
    mode.StartGame(players);
    thirdsRecords.TeleportTo(slotHead(2));
    Run(1);
    mode.ServerAbort(GameState::AbortingPlayersCheating, 0.2f);
    Run(1);
    ASSERT_EQ(mode.CurrentState.Get(), GameState::Inactive);

    // The next game puts it in slot 0 while it still stands in slot 2, and it goes there.
    const PlayerRef next[] = {third.LocalPlayer(), Host().LocalPlayer()};
    mode.StartGame(next);
    Run(0.5);
    breaches.clear();
    thirdsRecords.TeleportTo(slotHead(0));
    Run(1);
    EXPECT_TRUE(mode.Owner().GetComponent<AppleHeadServerBoundary>()->IsPlayerInsideBoundary(third.LocalPlayer()));
    EXPECT_EQ(breaches, std::vector<PlayerRef>{});
}

TEST_F(ArenaContentTest, ASlotsVolumeSeesItsPlayersHeadComeInAndLeave) {
    StartSession(0);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    Run(0.2);
    // As a networked player's head is: a trigger of the player's layer, with no body of its own.
    Object& head = Spawn(R"({ "layer": "Player", "position": [0, 20, 0],
        "SphereCollider": { "m_radius": 0.12, "m_isTrigger": true } })");
    ColliderBoundary& volume = *arena->Owner().Find("Slot3/Volume")->GetComponent<ColliderBoundary>();
    volume.SetColliderTracked(head.GetComponent<engine::Collider>());
    Run(0.1);
    head.SetPosition(volume.Owner().Position() + Vec3(0, 1.7f, 0));
    Run(0.1);
    EXPECT_TRUE(volume.IsInsideBoundary());
    head.SetPosition(volume.Owner().Position() + Vec3(0, 1.7f, 3));
    Run(0.1);
    EXPECT_FALSE(volume.IsInsideBoundary());
}

TEST_F(ArenaContentTest, EverySlotReadsAScoreboardNearlyStraightOn) {
    StartSession(0);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    AppleHeadGameMode& mode = *arena->Owner().GetComponent<AppleHeadGameMode>();
    for (std::size_t i = 0; i < mode.Players().size(); ++i) {
        const Vec3 eye = mode.Players()[i].m_transform->Position();
        float best = 180;
        for (const Ref<SyncedScoreboard>& board : mode.Scoreboards()) {
            const Object& screen = *board->Owner().Find("Screen");
            // A board is read from -Z.
            const Vec3 toEye = ProjectOnPlane(eye - screen.Position(), kUp);
            if (glm::length(toEye) > 12) continue;
            const Vec3 reading = Normalized(ProjectOnPlane(-screen.Forward(), kUp));
            best = std::min(best, Degrees(std::acos(std::clamp(Dot(Normalized(toEye), reading), -1.f, 1.f))));
        }
        EXPECT_LT(best, 20) << "slot " << i;
    }
}

TEST_F(ArenaContentTest, FromEverySlotEachScoreReadsOnItsOwnPlayersLine) {
    // The boards stand high and turned a little from most slots, so that their lines slope in the view: a score far
    // along the line from its name stood level with the next name.
    Object& arena = Spawn(R"({ "from": "@templates/multiplayer/arena" })");
    const AppleHeadGameMode& mode = *arena.GetComponent<AppleHeadGameMode>();
    const std::vector<std::pair<std::string, std::string>> rows{{"Bo", "120"}, {"Peggy Quigley", "7"}, {"Jo", "30"}};
    // Where, from `eye` looking at `target`, a letter's foot on its line lies in the view, in the view's own units.
    const auto seen = [](Vec3 eye, Vec3 target, Vec3 point) {
        const Vec3 local = glm::inverse(LookRotation(target - eye, kUp)) * (point - eye);
        return Vec2(local.x, local.y) / local.z;
    };
    const auto foot = [](Object& label, bool last) {
        engine::TextGraphic& text = *label.GetComponent<engine::TextGraphic>();
        const engine::PlacedCharacter& letter =
            last ? text.Arranged().Placed().back() : text.Arranged().Placed().front();
        const engine::Rect rect = engine::RectTransform::Of(label).LocalRect();
        const float x = rect.Min().x + letter.pen.x + (last ? letter.advance : 0);
        return label.TransformPoint({x, rect.Min().y + letter.pen.y, 0});
    };
    for (const char* name : {"RightBoard", "LeftBoard"}) {
        Object& board = *arena.Find(name);
        for (const char* screenName : {"Score", "Final"}) {
            Object& screen = *board.Find(fmt::format("Screen/{}", screenName));
            screen.SetActive(true);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                Object& row = *screen.Find(fmt::format("Rows/Row{}", i));
                row.Find("Name")->GetComponent<engine::TextGraphic>()->SetText(rows[i].first);
                row.Find("Score")->GetComponent<engine::TextGraphic>()->SetText(rows[i].second);
            }
            Step(2);
            const Vec3 middle = screen.Position();
            for (std::size_t slot = 0; slot < mode.Players().size(); ++slot) {
                // Raised by the podium, which stays up through the game's end.
                const Vec3 eye = mode.Players()[slot].m_transform->Position() + Vec3(0, 0.5f + 1.65f, 0);
                const Vec3 toEye = ProjectOnPlane(eye - middle, kUp);
                // Only the board turned to the slot is read from it.
                if (Dot(Normalized(toEye), Normalized(ProjectOnPlane(-screen.Forward(), kUp))) <
                    std::cos(Radians(30.f)))
                    continue;
                for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
                    Object& row = *screen.Find(fmt::format("Rows/Row{}", i));
                    Object& next = *screen.Find(fmt::format("Rows/Row{}", i + 1));
                    const Vec3 nameEnd = foot(*row.Find("Name"), true);
                    const Vec2 nameSeen = seen(eye, middle, nameEnd);
                    const Vec2 scoreSeen = seen(eye, middle, foot(*row.Find("Score"), false));
                    // The next line, where it lies under the end of this name.
                    const Vec3 below = nameEnd + (next.Position() - row.Position());
                    const float pitch = glm::length(seen(eye, middle, below) - nameSeen);
                    EXPECT_LT(std::abs(scoreSeen.y - nameSeen.y), pitch / 3)
                        << name << " " << screenName << " slot " << slot << " row " << i;
                }
            }
            screen.SetActive(false);
        }
    }
}

TEST_F(ArenaContentTest, ThePlayersOfAGameSeeThoseAcrossTheMiddleWhereTheyArrive) {
    // Half the width of the view of a headset, or of a window with the desktop's field of view.
    constexpr float kInView = 45;
    Object& arena = Spawn(R"({ "from": "@templates/multiplayer/arena" })");
    const AppleHeadGameMode& mode = *arena.GetComponent<AppleHeadGameMode>();
    const auto offSight = [&](std::size_t viewer, std::size_t seen) {
        const Object& from = *mode.Players()[viewer].m_transform;
        const Vec3 toOther = ProjectOnPlane(mode.Players()[seen].m_transform->Position() - from.Position(), kUp);
        const Vec3 facing = ProjectOnPlane(from.Forward(), kUp);
        return Degrees(std::acos(std::clamp(Dot(Normalized(toOther), Normalized(facing)), -1.f, 1.f)));
    };
    EXPECT_LT(offSight(0, 1), 30) << "the two of the smallest game";
    EXPECT_LT(offSight(1, 0), 30) << "the two of the smallest game";
    // In a game of up to four, each player sees everyone on the other side of the middle, the carrier among them or
    // beside them; a larger one fills the arc's inner slots, whose players turn to see all.
    constexpr std::size_t kFew = 4;
    const Vec3 middle = arena.Position();
    for (std::size_t viewer = 0; viewer < kFew; ++viewer) {
        for (std::size_t seen = 0; seen < kFew; ++seen) {
            const float side = (mode.Players()[viewer].m_transform->Position().x - middle.x) *
                               (mode.Players()[seen].m_transform->Position().x - middle.x);
            if (side < 0) EXPECT_LT(offSight(viewer, seen), kInView) << viewer << " sees " << seen;
        }
    }
}

TEST_F(ArenaContentTest, TheTwoBoardsStandApartOnEitherSideOfTheMiddle) {
    Object& arena = Spawn(R"({ "from": "@templates/multiplayer/arena" })");
    // The nearest that any corner of each board's stand, its roof among them, comes to the other side.
    const auto innermost = [&](const char* name, float side) {
        const Object& board = *arena.Find(name);
        const Bounds box = board.GetComponent<engine::MeshRenderer>()->GetMesh()->LocalBounds();
        EXPECT_GT(box.extents.x, 0) << name;
        float nearest = 1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local =
                box.center + box.extents * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            nearest = std::min(nearest, side * (board.TransformPoint(local).x - arena.Position().x));
        }
        return nearest;
    };
    EXPECT_GT(innermost("RightBoard", 1), 0);
    EXPECT_GT(innermost("LeftBoard", -1), 0);
}

TEST_F(ArenaContentTest, EverySlotReadsTheArenasMessagesStraightOn) {
    StartSession(0);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    AppleHeadGameMode& mode = *arena->Owner().GetComponent<AppleHeadGameMode>();
    const Ref<ILocalRig> rig = ILocalRig::Instance;
    ASSERT_TRUE(rig);
    Object& root = const_cast<Object&>(rig->RigRoot());
    for (const char* message : {"Messages/Shot", "Messages/Breach"}) {
        Object& shown = *arena->Owner().Find(message);
        shown.SetActive(true);
        for (std::size_t i = 0; i < mode.Players().size(); ++i) {
            // As the podium's lift leaves the player, facing the middle.
            const Object& place = *mode.Players()[i].m_transform;
            root.SetPosition(place.Position() + Vec3(0, 0.5f, 0));
            root.SetRotation(place.Rotation());
            Run(1.0 / 60);
            const Vec3 eye = rig->HeadPosition();
            const Object& face = *shown.Find("Face");
            // A message is read from -Z, near enough and not behind the player.
            const Vec3 toEye = eye - face.Position();
            EXPECT_LT(glm::length(toEye), 10) << message << " slot " << i;
            EXPECT_LT(Degrees(std::acos(std::clamp(Dot(Normalized(toEye), -face.Forward()), -1.f, 1.f))), 5)
                << message << " slot " << i;
            EXPECT_GT(Dot(-Normalized(toEye), place.Forward()), 0.5f) << message << " slot " << i;
        }
        shown.SetActive(false);
    }
}

TEST_F(ArenaContentTest, TheHallsTuneKeepsToTheHallAndLeavesTheArenaToItsOwnMusic) {
    const Object& hall = Spawn(R"({ "from": "@templates/hub/social_hall" })");
    const Object& tune = *hall.Find("Music");
    for (const auto& [area, playing] :
         {std::pair{AreaType::SocialHubArena, false}, {AreaType::SocialHubInterior, true}}) {
        AreaManager::OnAreaEntered->Raise(area);
        EXPECT_EQ(tune.IsActive(), playing) << static_cast<int>(area);
    }
}

TEST_F(ArenaContentTest, TheNewCarriersNameOnTheArenasMessagesHasARimThatStandsOutFromEitherFactionsColour) {
    Object& arena = Spawn(R"({ "from": "@templates/multiplayer/arena" })");
    const AppleHeadGameMode& mode = *arena.GetComponent<AppleHeadGameMode>();
    const auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (const char* name : {"Messages/Shot/Face/Name", "Messages/Breach/Face/Name"}) {
        const engine::TextStyle style =
            engine::TextStyle::Of(arena.Find(name)->GetComponent<engine::TextGraphic>()->FontMaterial());
        EXPECT_GT(style.outlineWidth, 0) << name;
        for (const NetworkedGameMode::PlayerData& slot : mode.Players()) {
            // As the message colours the name.
            const Color main = slot.m_faction->m_mainColor;
            const Color shown{engine::SrgbToLinear(main.r), engine::SrgbToLinear(main.g), engine::SrgbToLinear(main.b)};
            EXPECT_GT(std::abs(luminance(style.outlineColor) - luminance(shown)), 0.4f) << name;
        }
    }
}

TEST_F(ArenaContentTest, TheQueuesNamesHaveARimThatStandsOutFromTheirLetters) {
    // A rim of the letters' own colour thickens them until a name reads as a blot.
    Object& arena = Spawn(R"({ "from": "@templates/multiplayer/arena" })");
    const auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (int row = 0; row < 8; ++row) {
        const engine::TextGraphic& name =
            *arena.Find(fmt::format("Queue/Screen/List/Names/Row{}/Name", row))->GetComponent<engine::TextGraphic>();
        const engine::TextStyle style = engine::TextStyle::Of(name.FontMaterial());
        if (style.outlineWidth <= 0) continue;
        EXPECT_GT(std::abs(luminance(style.outlineColor) - luminance(name.GetColor())), 0.4f) << row;
    }
}

TEST_F(ArenaContentTest, TheHallsScoreboardSaysHowTheGameIsPlayedWhileNoneRuns) {
    StartSession(0);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    Run(0.5);
    Object& screen = *arena->Owner().Find("HallBoard/Screen");
    ASSERT_TRUE(screen.Find("Idle")->IsActive());
    Object* found = screen.Find("Idle/Rules");
    ASSERT_TRUE(found) << "the idle screen has a text beside its title";
    Object& rules = *found;
    EXPECT_GT(rules.GetComponent<engine::TextGraphic>()->Text().size(), 100u);
    const engine::Rect board = engine::RectTransform::Of(screen).LocalRect();
    const engine::Rect text = OnScreen(rules, screen);
    EXPECT_TRUE(board.x <= text.x && text.Max().x <= board.Max().x && board.y <= text.y &&
                text.Max().y <= board.Max().y);
    EXPECT_FALSE(text.Overlaps(OnScreen(*screen.Find("Idle/Title"), screen)));
    // They make way for the game's own screens, and come back after it.
    SyncedScoreboard& scoreboard = *screen.Parent()->GetComponent<SyncedScoreboard>();
    for (const auto& [state, shown] : {std::pair{ScoreboardState::Countdown, false},
                                       {ScoreboardState::Score, false},
                                       {ScoreboardState::None, true}}) {
        scoreboard.UpdateState(state);
        EXPECT_EQ(rules.IsActive(), shown) << static_cast<int>(state);
    }
}

TEST_F(ArenaContentTest, TheArenasMessagesGoAgainAfterAWhile) {
    StartSession(0);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    for (const char* message : {"Messages/Shot", "Messages/Breach"}) {
        Object& shown = *arena->Owner().Find(message);
        shown.SetActive(true);
        Run(1);
        EXPECT_TRUE(shown.IsActive()) << message;
        Run(4);
        EXPECT_FALSE(shown.IsActive()) << message;
    }
}

TEST_F(ArenaContentTest, TheQueueBoardsPartsStandApartOnItAndEveryNameLiesOverItsOwnPlace) {
    StartSession(2);
    engine::net::NetworkObject* arena = SpawnArena();
    ASSERT_TRUE(arena);
    Run(0.5);
    // Three queue, which starts the countdown beside their names.
    for (Runner* runner : runners)
        ModeOn(*runner).Owner().GetComponent<NetworkedGameModeQueue>()->AddLocalPlayerToQueue();
    Run(1);
    Object& screen = *arena->Owner().Find("Queue/Screen");
    ASSERT_TRUE(screen.Find("Countdown")->IsActiveSelf());
    const auto at = [&](const std::string& path) { return OnScreen(*screen.Find(path), screen); };
    const auto within = [](const engine::Rect& outer, const engine::Rect& rect) {
        return outer.x <= rect.x && rect.Max().x <= outer.Max().x && outer.y <= rect.y && rect.Max().y <= outer.Max().y;
    };

    const engine::Rect list = at("List");
    for (int place = 0; place < 8; ++place) {
        const std::string name = "List/Names/Row" + std::to_string(place);
        ASSERT_EQ(screen.Find(name)->IsActiveSelf(), place < 3) << place;
        if (place >= 3) continue;
        const engine::Rect row = at(name);
        const engine::Rect empty = at("List/Places/Place" + std::to_string(place));
        EXPECT_NEAR(row.x, empty.x, 0.5f) << place;
        EXPECT_NEAR(row.y, empty.y, 0.5f) << place;
        EXPECT_EQ(row.Size(), empty.Size()) << place;
        EXPECT_TRUE(within(list, row)) << place;
    }
    // Two by two, in the order they fill.
    for (int place = 0; place < 8; ++place) {
        const engine::Rect empty = at("List/Places/Place" + std::to_string(place));
        EXPECT_TRUE(within(list, empty)) << place;
        EXPECT_EQ(empty.x < list.Center().x, place % 2 == 0) << place;
        if (place >= 2) EXPECT_LT(empty.y, at("List/Places/Place" + std::to_string(place - 2)).y) << place;
    }

    // Every part at once, those of the other states too.
    for (const char* part : {"Running", "Leave"}) screen.Find(part)->SetActive(true);
    Run(1.0 / 60);
    const engine::Rect board = engine::RectTransform::Of(screen).LocalRect();
    const std::vector<std::string> parts = {"Title", "Waiting", "List", "Countdown/Number", "Join", "Leave"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(within(board, at(parts[i]))) << parts[i];
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(at(parts[i]).Overlaps(at(parts[j]))) << parts[i] << " and " << parts[j];
        }
    }
    // Whether a game runs reads under the title, above the places, whichever of the two lines shows.
    EXPECT_EQ(at("Running"), at("Waiting"));
    EXPECT_GE(at("Title").y, at("Waiting").Max().y);
    EXPECT_GE(at("Waiting").y, list.Max().y);
}

}  // namespace
}  // namespace orvex
