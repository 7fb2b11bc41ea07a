#include <chrono>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/net/lobby/lobby_client.h"
#include "engine/net/lobby/lobby_protocol.h"
#include "engine/net/lobby/lobby_rooms.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/net_sim.h"
#include "engine/net/rpc.h"  // Before the runner, which befriends a function of it.
#include "engine/net/runner.h"
#include "half_open_requests.h"

namespace engine::net::detail {
namespace {

using namespace lobby;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

RoomRegistration Room(std::string name, bool isVisible = true, int playerCount = 1, int maxPlayers = 8) {
    return RoomRegistration{.name = std::move(name),
                            .appId = "orvex",
                            .appVersion = "1.0",
                            .isVisible = isVisible,
                            .playerCount = playerCount,
                            .maxPlayers = maxPlayers,
                            .port = 4000,
                            .hostKey = {7, 7, 7}};
}

LoginMessage Login(std::string lobbyName = "PublicLobby", std::string appVersion = "1.0") {
    return LoginMessage{.lobbyName = std::move(lobbyName), .appId = "orvex", .appVersion = std::move(appVersion)};
}

std::vector<std::string> Names(const std::vector<SessionInfo>& sessions) {
    std::vector<std::string> names;
    for (const SessionInfo& session : sessions) names.push_back(session.name);
    return names;
}

/// The lobby's rules without a socket: each peer's messages go in, and what the lobby says to each comes out decoded.
class LobbyRoomsTest : public testing::Test {
protected:
    void Connect(PeerId peer) { rooms.Join(peer, fmt::format("127.0.0.{}:5000", peer)); }
    /// Joins a peer from that address ("a.b.c.d") and has it register a room there.
    LobbyEvent Register(PeerId peer, const std::string& address, RoomRegistration room) {
        rooms.Join(peer, address + ":5000");
        Send(peer, RegisterRoomMessage{.request = 1, .room = std::move(room)});
        return Answer(peer);
    }

    void Send(PeerId peer, const ClientMessage& message) { Deliver(peer, Encode(message)); }

    /// A second apart, so that no budget or list interval holds anything back.
    void Deliver(PeerId peer, std::span<const std::uint8_t> bytes) {
        rooms.SetTime(now += 1000);
        rooms.Receive(peer, bytes);
        Collect();
    }

    void Collect() {
        rooms.PushLists();
        for (const LobbyRooms::Outgoing& message : rooms.Outbox()) {
            const std::optional<LobbyEvent> event = DecodeLobbyEvent(message.bytes);
            ASSERT_TRUE(event) << "the lobby sent what it cannot read";
            heard[message.peer].push_back(*event);
        }
        rooms.Outbox().clear();
    }

    /// The last answer that the peer was sent, and forgets what it heard.
    LobbyEvent Answer(PeerId peer) {
        EXPECT_THAT(heard[peer], testing::Not(IsEmpty()));
        LobbyEvent last = heard[peer].empty() ? LobbyEvent{} : heard[peer].back();
        heard[peer].clear();
        return last;
    }

    /// The lists that the peer was sent, by their rooms' names, and forgets what it heard.
    std::vector<std::vector<std::string>> Lists(PeerId peer) {
        std::vector<std::vector<std::string>> lists;
        for (const LobbyEvent& event : heard[peer]) {
            if (event.kind == LobbyEvent::Kind::SessionList) lists.push_back(Names(event.sessions));
        }
        heard[peer].clear();
        return lists;
    }

    std::uint64_t now = 0;
    std::vector<std::string> log;
    LobbyRooms rooms{[this](const std::string& line) { log.push_back(line); }};
    std::map<PeerId, std::vector<LobbyEvent>> heard;
};

TEST_F(LobbyRoomsTest, PushesTheListOfTheLobbyWhenItsPublicRoomsChange) {
    for (PeerId peer : {1, 2, 3, 4, 5}) Connect(peer);
    Send(1, Login());
    Send(2, Login("OtherLobby"));
    Send(5, Login("PublicLobby", "2.0"));
    EXPECT_THAT(Lists(1), ElementsAre(IsEmpty()));  // Every login is sent its list, an empty one included.

    Send(3, RegisterRoomMessage{.request = 1, .room = Room("Orchard")});
    EXPECT_EQ(Answer(3).reason, ShutdownReason::Ok);
    EXPECT_THAT(Lists(1), ElementsAre(ElementsAre("Orchard")));
    Send(4, RegisterRoomMessage{.request = 1, .room = Room("Secret", false)});
    EXPECT_THAT(Lists(1), IsEmpty()) << "a private room is not listed, so the list has not changed";

    Send(3, UpdateRoomMessage{.playerCount = 3, .isOpen = true});
    ASSERT_THAT(heard[1], SizeIs(1));
    EXPECT_EQ(heard[1][0].sessions.at(0).playerCount, 3);
    heard[1].clear();
    Send(3, UpdateRoomMessage{.playerCount = 3, .isOpen = true});
    EXPECT_THAT(Lists(1), IsEmpty()) << "nothing changed";

    rooms.Leave(3);
    Collect();
    EXPECT_THAT(Lists(1), ElementsAre(IsEmpty()));
    EXPECT_THAT(Lists(2), ElementsAre(IsEmpty())) << "another lobby heard only its own list";
    EXPECT_THAT(Lists(5), ElementsAre(IsEmpty())) << "another version heard only its own list";
    EXPECT_EQ(rooms.RoomCount(), 1);
    Send(4, UnregisterRoomMessage{});
    EXPECT_EQ(rooms.RoomCount(), 0);
    // A private room's name lets a player in, so the log never shows it.
    EXPECT_THAT(log,
                ElementsAre(testing::HasSubstr("Room 'Orchard' opened"), testing::HasSubstr("Room (private) opened"),
                            testing::HasSubstr("Room 'Orchard' closed"), testing::HasSubstr("(private) closed")));
    for (const std::string& line : log) EXPECT_THAT(line, testing::Not(testing::HasSubstr("Secret")));
}

TEST_F(LobbyRoomsTest, AnswersAFindByNameWithTheRoomOrWhyNot) {
    for (PeerId peer : {1, 2, 3, 4, 5, 6}) Connect(peer);
    Send(2, RegisterRoomMessage{.request = 1, .room = Room("Secret", false)});
    Send(3, RegisterRoomMessage{.request = 1, .room = Room("Crowded", true, 8, 8)});
    RoomRegistration old = Room("Old");
    old.appVersion = "0.9";
    Send(4, RegisterRoomMessage{.request = 1, .room = old});
    RoomRegistration closed = Room("Closed");
    closed.isOpen = false;
    Send(5, RegisterRoomMessage{.request = 1, .room = closed});

    Send(6, FindRoomMessage{.request = 1, .name = "Secret"});
    EXPECT_EQ(Answer(6).reason, ShutdownReason::InvalidArguments) << "not logged in";
    Send(1, Login());
    const struct {
        std::string name;
        ShutdownReason reason;
    } cases[] = {
        {"Secret", ShutdownReason::Ok},          {"Nowhere", ShutdownReason::GameNotFound},
        {"Crowded", ShutdownReason::GameIsFull}, {"Old", ShutdownReason::IncompatibleConfiguration},
        {"Closed", ShutdownReason::GameClosed},
    };
    heard[1].clear();
    log.clear();
    std::uint32_t request = 10;
    for (const auto& c : cases) {
        Send(1, FindRoomMessage{.request = ++request, .name = c.name});
        const LobbyEvent answer = Answer(1);
        EXPECT_EQ(answer.kind, LobbyEvent::Kind::Found);
        EXPECT_EQ(answer.request, request);
        EXPECT_EQ(answer.reason, c.reason) << c.name;
    }
    Send(1, FindRoomMessage{.request = 1, .name = "Secret"});
    const RoomLocation room = Answer(1).room;
    EXPECT_EQ(room.info.name, "Secret");
    EXPECT_FALSE(room.info.isVisible);
    EXPECT_EQ(room.address, "127.0.0.2:4000") << "the host's own address, with the port it gave";
    EXPECT_EQ(room.hostKey, Room("").hostKey);
    // A name asked for may be a private room's code, or a guess at one, so the refusals show only public rooms'.
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("room 'Crowded'")));
    for (const std::string& line : log) EXPECT_THAT(line, testing::Not(testing::HasSubstr("Nowhere")));
}

TEST_F(LobbyRoomsTest, FindsTheFullestOpenPublicRoomOfThisBuild) {
    for (PeerId peer : {1, 2, 3, 4, 5, 6}) Connect(peer);
    Send(1, Login());
    Send(1, FindOpenRoomMessage{.request = 1});
    EXPECT_EQ(Answer(1).reason, ShutdownReason::GameNotFound);

    Send(2, RegisterRoomMessage{.request = 1, .room = Room("Two", true, 2)});
    Send(3, RegisterRoomMessage{.request = 1, .room = Room("Five", true, 5)});
    Send(4, RegisterRoomMessage{.request = 1, .room = Room("Private", false, 6)});
    Send(5, RegisterRoomMessage{.request = 1, .room = Room("Full", true, 8)});
    RoomRegistration other = Room("Other", true, 7);
    other.appId = "another";
    Send(6, RegisterRoomMessage{.request = 1, .room = other});
    Send(1, FindOpenRoomMessage{.request = 2});
    const LobbyEvent answer = Answer(1);
    EXPECT_EQ(answer.reason, ShutdownReason::Ok);
    EXPECT_EQ(answer.room.info.name, "Five");
}

TEST_F(LobbyRoomsTest, ManyRoomsOfOneAddressKeepNoOtherRoomOffTheList) {
    Connect(1);
    Send(1, Login());
    PeerId peer = 100;
    // Decoys from 17 addresses, as many from each as one address may host, all older than the real room.
    for (int address = 0; address < 17; ++address) {
        for (int i = 0; i < LobbyRooms::kMaxRoomsPerAddress; ++i) {
            const LobbyEvent answer =
                Register(++peer, fmt::format("127.1.0.{}", address), Room(fmt::format("decoy-{}-{}", address, i)));
            EXPECT_EQ(answer.reason, ShutdownReason::Ok);
        }
    }
    EXPECT_EQ(Register(++peer, "127.1.0.0", Room("one-too-many")).reason, ShutdownReason::MaxCcuReached);
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("as many rooms as one may")));
    EXPECT_EQ(Register(++peer, "127.2.0.1", Room("Orchard")).reason, ShutdownReason::Ok);

    heard[1].clear();
    rooms.SetTime(now += 1000);
    Collect();
    Send(1, Login());  // A fresh list.
    const std::vector<std::vector<std::string>> lists = Lists(1);
    ASSERT_THAT(lists, testing::Not(IsEmpty()));
    EXPECT_THAT(lists.back(), SizeIs(kMaxListedRooms));
    EXPECT_THAT(lists.back(), testing::Contains("Orchard")) << "every address is listed before a second room of any";
    EXPECT_EQ(lists.back().front(), "decoy-0-0") << "and the list goes oldest first";
}

TEST_F(LobbyRoomsTest, AnOpenRoomIsOneOfAnAddressWithFewRoomsAndNoneThatThePlayerCouldNotReach) {
    Connect(1);
    Send(1, Login());
    for (PeerId peer = 10; peer < 13; ++peer) Register(peer, "127.1.0.1", Room(fmt::format("farm-{}", peer), true, 7));
    Register(20, "127.1.0.2", Room("decoy", true, 7));
    Register(30, "127.2.0.1", Room("Orchard", true, 1));
    // A stranger's room with the real room's name, in another region: the player logs in to every region.
    RoomRegistration namesake = Room("Orchard", true, 6);
    namesake.region = "eu";
    Register(40, "127.3.0.1", namesake);

    const auto here = [](std::string name) { return RoomName{std::move(name), ""}; };
    const RoomName decoy = here("decoy"), orchard = here("Orchard"), orchardInEu{"Orchard", "eu"};
    const struct {
        std::vector<RoomName> skip;
        const char* found;  ///< None: not found.
        const char* region = "";
    } cases[] = {
        {{}, "decoy"},  // A lone room's count is believed: the fullest of the rooms alone at their address.
        {{decoy}, "Orchard", "eu"},
        {{decoy, orchardInEu}, "Orchard"},  // Passing over the namesake passes over nothing else.
        {{decoy, orchardInEu, orchard}, "farm-10"},
        {{decoy, {"Orchard", std::nullopt}}, "farm-10"},  // A name alone, as an earlier build gives it: every region.
        {{decoy, orchardInEu, orchard, here("farm-10"), here("farm-11"), here("farm-12")}, nullptr},
    };
    std::uint32_t request = 1;
    for (const auto& c : cases) {
        Send(1, FindOpenRoomMessage{.request = ++request, .skip = c.skip});
        const LobbyEvent answer = Answer(1);
        EXPECT_EQ(answer.request, request);
        if (c.found) {
            EXPECT_EQ(answer.reason, ShutdownReason::Ok);
            EXPECT_EQ(answer.room.info.name, c.found) << request;
            EXPECT_EQ(answer.room.info.region, c.region) << request;
        } else {
            EXPECT_EQ(answer.reason, ShutdownReason::GameNotFound);
        }
    }
}

TEST_F(LobbyRoomsTest, TellsEachLoginTheAddressThatItSeesItAt) {
    Connect(7);
    Send(7, Login());
    const std::vector<LobbyEvent>& events = heard[7];
    ASSERT_THAT(events, SizeIs(3));
    EXPECT_EQ(events[0].kind, LobbyEvent::Kind::LoggedIn);
    EXPECT_EQ(events[1].kind, LobbyEvent::Kind::SeenAt);
    EXPECT_EQ(events[1].address, "127.0.0.7");
}

TEST_F(LobbyRoomsTest, RefusesATakenNameAndDrawsOneWhenNoneIsGiven) {
    for (PeerId peer : {1, 2, 3, 4, 5}) Connect(peer);
    Send(1, RegisterRoomMessage{.request = 1, .room = Room("Orchard")});
    Send(2, RegisterRoomMessage{.request = 1, .room = Room("Orchard")});
    EXPECT_EQ(Answer(2).reason, ShutdownReason::GameIdAlreadyExists);
    RoomRegistration elsewhere = Room("Orchard");
    elsewhere.region = "eu";
    Send(2, RegisterRoomMessage{.request = 2, .room = elsewhere});
    EXPECT_EQ(Answer(2).reason, ShutdownReason::Ok) << "the name is free in that region's lobby";
    Send(1, RegisterRoomMessage{.request = 2, .room = Room("Second")});
    EXPECT_EQ(Answer(1).reason, ShutdownReason::AlreadyRunning) << "one room a connection";

    Send(3, RegisterRoomMessage{.request = 1, .room = Room("")});
    Send(4, RegisterRoomMessage{.request = 1, .room = Room("")});
    const std::string drawn = Answer(3).room.info.name;
    EXPECT_TRUE(IsValidName(drawn)) << drawn;
    EXPECT_NE(drawn, Answer(4).room.info.name);
    EXPECT_EQ(rooms.RoomCount(), 4);
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("GameIdAlreadyExists")));
}

TEST_F(LobbyRoomsTest, DropsAndCountsAFloodOfMalformedMessagesAndGoesOn) {
    Connect(1);
    std::mt19937 random(17);
    std::vector<std::uint8_t> valid = Encode(Login());
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> bytes = valid;
        if (i % 2 == 0) {
            bytes.resize(random() % valid.size());  // Cut short.
        } else {
            bytes[3 + random() % 11] = static_cast<std::uint8_t>(0x80 + random() % 0x80);  // "PublicLobby" unprintable
        }
        Deliver(1, bytes);
    }
    Deliver(2, valid);                             // From no known connection.
    Send(1, UpdateRoomMessage{.playerCount = 1});  // No room to update: ignored, not malformed.
    EXPECT_EQ(rooms.MalformedMessages(), 2001U);
    EXPECT_THAT(heard[1], IsEmpty());
    Send(1, Login());
    EXPECT_EQ(Answer(1).kind, LobbyEvent::Kind::SessionList);
}

TEST_F(LobbyRoomsTest, KeepsWhatOneClientCanMakeItSendWithinBounds) {
    for (PeerId peer : {1, 2}) Connect(peer);
    Send(1, Login());
    Send(2, RegisterRoomMessage{.request = 1, .room = Room("Orchard")});
    heard.clear();
    // A host that changes its room a thousand times in a second: its budget runs out, and the lists go out at most
    // every interval, with what is current by then.
    const std::uint64_t malformed = rooms.MalformedMessages();
    for (int i = 0; i < 1000; ++i) {
        rooms.SetTime(now += 1);
        rooms.Receive(2, Encode(UpdateRoomMessage{.playerCount = i % 8}));
        Collect();
    }
    const double allowed = LobbyRooms::kRequestBurst + LobbyRooms::kRequestsPerSecond;
    EXPECT_NEAR(static_cast<double>(rooms.MalformedMessages() - malformed), 1000 - allowed, 1);
    EXPECT_LE(heard[1].size(), 1000 / LobbyRooms::kListIntervalMs);
    rooms.SetTime(now += 1000);
    Collect();
    ASSERT_THAT(heard[1], testing::Not(IsEmpty()));
    const int listed = heard[1].back().sessions.at(0).playerCount;
    Send(1, FindRoomMessage{.request = 2, .name = "Orchard"});
    EXPECT_EQ(Answer(1).room.info.playerCount, listed) << "the last list holds the room as it is";
}

TEST_F(LobbyRoomsTest, AnAddressThatGuessesCodesIsAnsweredOnlyNowAndThen) {
    Register(2, "127.0.0.2", Room("424242", false));
    rooms.Join(3, "127.0.0.3:5000");
    Send(3, Login());
    // A stranger's 32 connections from one address, each asking as fast as its own budget lets it: 320 a second.
    for (PeerId peer = 100; peer < 132; ++peer) {
        rooms.Join(peer, "127.1.0.1:5000");
        Send(peer, Login());
    }
    heard.clear();
    log.clear();
    std::map<ShutdownReason, int> answers;
    std::uint32_t guess = 100000;
    bool foundTheRoom = false;
    for (int i = 0; i < 3200; ++i) {  // Ten seconds.
        const PeerId peer = 100 + i % 32;
        rooms.SetTime(now += 3);
        // The right code comes up among the guesses once the first have been spent.
        const std::string code = i == 1000 ? "424242" : std::to_string(++guess);
        rooms.Receive(peer, Encode(FindRoomMessage{.request = 1, .name = code}));
        if (i % 400 == 200) {
            // Meanwhile a player of another address mistypes the code twice, and is answered at once each time.
            for (const char* typed : {"424243", "42424", "424242"}) {
                rooms.Receive(3, Encode(FindRoomMessage{.request = 2, .name = typed}));
                rooms.LogRefusals();
                Collect();
                EXPECT_EQ(Answer(3).reason,
                          std::string(typed) == "424242" ? ShutdownReason::Ok : ShutdownReason::GameNotFound);
            }
        }
        rooms.LogRefusals();
        Collect();
        const LobbyEvent answer = Answer(peer);
        ++answers[answer.reason];
        foundTheRoom |= answer.reason == ShutdownReason::Ok;
    }
    const int answered = answers[ShutdownReason::GameNotFound];
    EXPECT_GE(answered, static_cast<int>(LobbyRooms::kLookupMissBurst));
    EXPECT_LE(answered, static_cast<int>(LobbyRooms::kLookupMissBurst) + 2) << "one more every ten seconds";
    EXPECT_EQ(answers[ShutdownReason::ConnectionRefused], 3200 - answered);
    EXPECT_FALSE(foundTheRoom) << "a lookup past the budget is refused without looking";

    // The log has a line a second for the stranger: the first refusal in full, then counts.
    const auto from = [&](const char* address) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& line) { return line.find(address) != std::string::npos; });
    };
    EXPECT_LE(from("127.1.0.1"), 11);
    EXPECT_GE(from("127.1.0.1"), 9);
    EXPECT_THAT(log.front(), testing::AllOf(testing::HasSubstr("127.1.0.1: no such room"),
                                            testing::Not(testing::HasSubstr("since the line before"))));
    EXPECT_THAT(log, testing::Contains(testing::AllOf(testing::HasSubstr("for 127.1.0.1: too many lookups"),
                                                      testing::ContainsRegex("[0-9]+ ConnectionRefused since"))));
    for (const std::string& line : log) EXPECT_THAT(line, testing::Not(testing::HasSubstr("424242")));

    // Once its budget has grown back by one, the stranger is answered once more.
    rooms.SetTime(now += LobbyRooms::kLookupMissIntervalMs);
    rooms.Receive(100, Encode(FindRoomMessage{.request = 3, .name = "424242"}));
    Collect();
    EXPECT_EQ(Answer(100).reason, ShutdownReason::Ok);
}

TEST_F(LobbyRoomsTest, GuessingCodesByHostingRoomsIsNoFaster) {
    Register(2, "127.0.0.2", Room("424242", false));
    // A stranger that registers a room under each code that it guesses, and gives it up again: a code that is free
    // is as much a miss as a lookup that finds nothing.
    rooms.Join(100, "127.1.0.1:5000");
    std::map<ShutdownReason, int> answers;
    for (int i = 0; i < 100; ++i) {
        rooms.SetTime(now += 200);
        const std::string code = i == 50 ? "424242" : std::to_string(100000 + i);
        rooms.Receive(100, Encode(RegisterRoomMessage{.request = 1, .room = Room(code, false)}));
        rooms.Receive(100, Encode(UnregisterRoomMessage{}));
        Collect();
        ++answers[Answer(100).reason];
    }
    EXPECT_EQ(answers[ShutdownReason::Ok], static_cast<int>(LobbyRooms::kLookupMissBurst) + 1)
        << "and one more as its budget grows back";
    EXPECT_EQ(answers[ShutdownReason::ConnectionRefused], 100 - answers[ShutdownReason::Ok]);
    EXPECT_EQ(answers[ShutdownReason::GameIdAlreadyExists], 0) << "the taken code went by unseen";
    // A room whose name the lobby draws costs nothing of it.
    Send(100, RegisterRoomMessage{.request = 2, .room = Room("")});
    EXPECT_EQ(Answer(100).reason, ShutdownReason::Ok);
}

TEST_F(LobbyRoomsTest, RegistrationsThatItRefusesCostTheLogALineASecondForEachAddress) {
    Register(1, "127.0.0.1", Room("Orchard"));
    log.clear();
    // Hosts of two addresses that ask for the taken name over and over, 250 times in all over two and a half seconds.
    for (PeerId peer = 10; peer < 20; ++peer) rooms.Join(peer, fmt::format("127.1.0.{}:5000", 1 + peer % 2));
    for (int i = 0; i < 250; ++i) {
        rooms.SetTime(now += 10);
        rooms.Receive(10 + i % 10, Encode(RegisterRoomMessage{.request = 1, .room = Room("Orchard")}));
        rooms.LogRefusals();
        Collect();
    }
    rooms.SetTime(now += 1000);
    rooms.LogRefusals();
    EXPECT_EQ(rooms.RoomCount(), 1);
    // Four for each address: the first refusal in full at once, then counts at 1 and 2 s and of the last half second.
    ASSERT_THAT(log, SizeIs(8)) << testing::PrintToString(log);
    EXPECT_THAT(log[0], testing::HasSubstr("'Orchard' in lobby 'PublicLobby' for 127.1.0.1: the name is taken"));
    EXPECT_THAT(log[1], testing::HasSubstr("for 127.1.0.2: the name is taken"));
    EXPECT_THAT(log.back(),
                testing::MatchesRegex("Refused from 127.1.0.. in the last second: [0-9]+ GameIdAlreadyExists"));
}

TEST_F(LobbyRoomsTest, RoomsThatAStrangerOpensAndClosesCostTheLogALineASecond) {
    // A stranger's 32 connections from one address, each opening a room and closing it again as fast as its budget
    // lets it, while a LAN party of another address opens its sixteen rooms and closes them.
    for (PeerId peer = 100; peer < 132; ++peer) rooms.Join(peer, "127.1.0.1:5000");
    for (PeerId peer = 200; peer < 216; ++peer) rooms.Join(peer, "127.2.0.1:5000");
    log.clear();
    int opened = 0;
    for (int i = 0; i < 1600; ++i) {  // Ten seconds.
        const PeerId peer = 100 + i % 32;
        rooms.SetTime(now += 6);
        rooms.Receive(peer, Encode(RegisterRoomMessage{.request = 1, .room = Room("", false)}));
        rooms.Receive(peer, Encode(UnregisterRoomMessage{}));
        if (i % 100 == 50) {
            const PeerId host = 200 + i / 100;
            rooms.Receive(host, Encode(RegisterRoomMessage{.request = 1, .room = Room(fmt::format("Corner {}", i))}));
            rooms.Receive(host, Encode(UnregisterRoomMessage{}));
        }
        rooms.LogRefusals();
        Collect();
        opened += Answer(peer).reason == ShutdownReason::Ok ? 1 : 0;
    }
    rooms.SetTime(now += 1000);
    rooms.LogRefusals();
    ASSERT_GT(opened, 1000);

    const auto lines = [&](const std::string& part) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(lines("'Corner"), 32) << "each of the party's rooms opened and closed with a line of its own";
    // The stranger's: its burst, then a line a second.
    const auto stranger = lines("(private)") + lines("Rooms of 127.1.0.1");
    EXPECT_LE(stranger, LobbyRooms::kRoomLineBurst + 11);
    EXPECT_GE(stranger, LobbyRooms::kRoomLineBurst + 9);
    // What went without a line is counted, a line a second: every room of the stranger's is told of.
    EXPECT_GE(lines("Rooms of 127.1.0.1"), 9);
    auto told = static_cast<std::uint64_t>(lines("(private) opened"));
    const std::regex counts("Rooms of 127\\.1\\.0\\.1 without a line of their own: ([0-9]+) opened, [0-9]+ closed");
    for (const std::string& line : log) {
        std::smatch match;
        if (std::regex_match(line, match, counts)) told += std::stoull(match[1]);
    }
    EXPECT_EQ(told, static_cast<std::uint64_t>(opened));
}

TEST_F(LobbyRoomsTest, AFullLobbyMakesWayForAnAddressWithFewConnections) {
    // 127.1.0.1 holds three: one hosts a room, one asked for something a moment ago, one has been quiet since it came.
    Register(1, "127.1.0.1", Room("Orchard"));
    rooms.Join(2, "127.1.0.1:5001");
    rooms.Join(3, "127.1.0.1:5002");
    Send(3, Login());
    rooms.Join(4, "127.1.0.2:5000");
    rooms.Join(5, "127.1.0.2:5001");
    const struct {
        const char* address;
        std::optional<PeerId> goes;
    } cases[] = {
        {"127.2.0.1:6000", 2},             // The quiet one of the address with the most.
        {"127.1.0.2:6000", std::nullopt},  // It holds two; letting one of three go would share no better.
        {"127.1.0.1:6000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rooms.MakeWayFor(c.address), c.goes) << c.address;
    rooms.Leave(2);
    rooms.Leave(4);
    EXPECT_EQ(rooms.MakeWayFor("127.2.0.1:6000"), 3) << "one that hosts no room before the host, quiet or not";
    rooms.Leave(3);
    EXPECT_EQ(rooms.MakeWayFor("127.2.0.1:6000"), std::nullopt) << "one each: a newcomer is refused";
}

TEST(LobbyProtocol, RefusesEveryMessageThatIsCutShortOrHasABadField) {
    RoomRegistration tooMany = Room("Orchard", true, 9, 8);
    RoomRegistration noPort = Room("Orchard");
    noPort.port = 0;
    RoomRegistration noLobby = Room("Orchard");
    noLobby.lobbyName = "";
    RoomRegistration withSecret = Room("Orchard");
    withSecret.ticketKey = TicketKey{5, 5};
    withSecret.clockMs = 0x0102030405060708ULL;
    const LoginMessage login{
        .request = 3, .lobbyName = "PublicLobby", .region = "eu", .appId = "orvex", .authentication = {1, 2, 3}};
    LoginMessage withKey = login;
    withKey.joiner = JoinerKey{9, 9};
    const FindOpenRoomMessage byNames{.request = 6, .skip = {{"Orchard", std::nullopt}, {"000042", std::nullopt}}};
    // Each valid message with the forms in which an earlier build writes it, without the fields added since: those
    // prefixes of it are whole messages too. A message that may still take a field is `open`: one more byte may read.
    const struct {
        ClientMessage message;
        bool valid;
        std::vector<ClientMessage> earlier = {};
        bool open = false;
    } cases[] = {
        {withKey, true, {login}},
        {login, true},
        {RegisterRoomMessage{.request = 4, .room = withSecret}, true, {RegisterRoomMessage{4, Room("Orchard")}}},
        {RegisterRoomMessage{.request = 4, .room = Room("Orchard")}, true},
        {UpdateRoomMessage{.playerCount = 2, .isOpen = false}, true},
        {UnregisterRoomMessage{}, true},
        {FindRoomMessage{.request = 5, .name = "000042", .region = "eu"}, true, {FindRoomMessage{5, "000042"}}},
        {FindRoomMessage{.request = 5, .name = "000042"}, true, {}, true},
        {FindOpenRoomMessage{.request = 6}, true},
        {FindOpenRoomMessage{.request = 6, .skip = {{"Orchard", "eu"}, {"000042", ""}}},
         true,
         {FindOpenRoomMessage{.request = 6}, byNames}},
        {byNames, true, {FindOpenRoomMessage{.request = 6}}},
        {FindOpenRoomMessage{.request = 6, .skip = std::vector<RoomName>(kMaxSkippedRooms + 1, {"a", ""})}, false},
        {FindOpenRoomMessage{.request = 6, .skip = {{"", ""}}}, false},
        {FindOpenRoomMessage{.request = 6, .skip = {{"Orchard", "\t"}}}, false},
        {Login(std::string(33, 'a')), false},
        {Login("Tab\tbed"), false},
        {Login("PublicLobby", std::string(33, '1')), false},
        {LoginMessage{.lobbyName = "PublicLobby",
                      .appId = "orvex",
                      .authentication = std::vector<std::uint8_t>(kMaxAuthenticationBytes + 1)},
         false},
        {RegisterRoomMessage{.room = tooMany}, false},
        {RegisterRoomMessage{.room = noPort}, false},
        {RegisterRoomMessage{.room = noLobby}, false},
        {FindRoomMessage{.name = ""}, false},
        {FindRoomMessage{.request = 5, .name = "000042", .region = std::string(33, 'e')}, false},
        {UpdateRoomMessage{.playerCount = kMaxRoomPlayers + 1}, false},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = Encode(c.message);
        const std::optional<ClientMessage> decoded = DecodeClientMessage(bytes);
        EXPECT_EQ(decoded.has_value(), c.valid) << testing::PrintToString(bytes);
        if (!c.valid) continue;
        EXPECT_EQ(decoded->index(), c.message.index());
        EXPECT_EQ(Encode(*decoded), bytes) << "read back as it was written";
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const std::span<const std::uint8_t> prefix = std::span(bytes).first(size);
            const bool whole = std::ranges::any_of(
                c.earlier, [&](const ClientMessage& earlier) { return std::ranges::equal(prefix, Encode(earlier)); });
            EXPECT_EQ(DecodeClientMessage(prefix).has_value(), whole) << testing::PrintToString(bytes) << " " << size;
        }
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        if (!c.open) EXPECT_FALSE(DecodeClientMessage(longer)) << testing::PrintToString(bytes);
    }
}

TEST(LobbyProtocol, ReadsTheLobbysAnswersAndRefusesBadOnes) {
    const RoomLocation room{.info = {.name = "Orchard", .region = "eu", .playerCount = 2, .maxPlayers = 8},
                            .address = "127.0.0.20:27851",
                            .hostKey = {1, 2, 3}};
    const std::vector<SessionInfo> many(kMaxListedRooms, room.info);
    const auto with = [&](std::string address) {
        RoomLocation copy = room;
        copy.address = std::move(address);
        return LobbyEvent{.kind = LobbyEvent::Kind::Found, .room = copy};
    };
    LobbyEvent ticketed = with(room.address);
    ticketed.ticket = {4, 4, 4};
    const struct {
        LobbyEvent event;
        bool valid;
        std::optional<LobbyEvent> earlier = {};  ///< As a lobby of an earlier build writes it: a whole prefix.
    } cases[] = {
        {ticketed, true, with(room.address)},
        {{.kind = LobbyEvent::Kind::Registered, .request = 2, .room = room, .ticket = {4}}, true},
        {{.kind = LobbyEvent::Kind::LoggedIn, .reason = ShutdownReason::Ok, .request = 1}, true},
        {{.kind = LobbyEvent::Kind::SessionList, .sessions = many}, true},
        {{.kind = LobbyEvent::Kind::SessionList}, true},
        {{.kind = LobbyEvent::Kind::Registered, .request = 2, .room = room}, true},
        {{.kind = LobbyEvent::Kind::Found, .reason = ShutdownReason::GameIsFull, .request = 3}, true},
        {{.kind = LobbyEvent::Kind::SessionList, .sessions = std::vector(kMaxListedRooms + 1, room.info)}, false},
        {{.kind = LobbyEvent::Kind::LoggedIn, .reason = static_cast<ShutdownReason>(kShutdownReasonCount)}, false},
        {with("127.0.0.20:0"), false},
        {with("127.0.1.256:80"), false},
        {with("127.0.01.2:80"), false},
        {with("192.168.1:80"), false},
        {with("localhost:80"), false},
        {with("1.2.3.4:65536"), false},
        {with("1.2.3.4:80 "), false},
        {with("0.0.0.0:65535"), true},
        {{.kind = LobbyEvent::Kind::SeenAt, .address = "127.0.0.20"}, true},
        {{.kind = LobbyEvent::Kind::SeenAt, .address = "127.0.0.20:80"}, false},
        {{.kind = LobbyEvent::Kind::SeenAt, .address = ""}, false},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = Encode(c.event);
        const std::optional<LobbyEvent> decoded = DecodeLobbyEvent(bytes);
        ASSERT_EQ(decoded.has_value(), c.valid) << testing::PrintToString(bytes);
        if (!c.valid) continue;
        EXPECT_EQ(decoded->kind, c.event.kind);
        EXPECT_EQ(decoded->sessions, c.event.sessions);
        if (c.event.reason == ShutdownReason::Ok) EXPECT_EQ(decoded->room.address, c.event.room.address);
        EXPECT_EQ(decoded->address, c.event.address);
        EXPECT_EQ(decoded->ticket, c.event.kind == LobbyEvent::Kind::Found ? c.event.ticket : std::vector<uint8_t>());
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const std::span<const std::uint8_t> prefix = std::span(bytes).first(size);
            const bool whole = c.earlier && std::ranges::equal(prefix, Encode(*c.earlier));
            EXPECT_EQ(DecodeLobbyEvent(prefix).has_value(), whole) << size;
        }
    }
    EXPECT_THAT(DecodeLobbyEvent(Encode(cases[1].event))->sessions, Each(Field(&SessionInfo::region, "eu")));
}

/// A lobby on loopback and its clients, by a simulated clock.
class LobbyTest : public testing::Test {
protected:
    struct Peer {
        explicit Peer(const NetClock& clock, float connectTimeout = 5) : client(clock, connectTimeout) {}
        LobbyClient client;
        std::vector<LobbyEvent> events;
        bool serviced = true;  ///< Whether its process still runs.

        std::vector<LobbyEvent> Heard(LobbyEvent::Kind kind) const {
            std::vector<LobbyEvent> heard;
            std::copy_if(events.begin(), events.end(), std::back_inserter(heard),
                         [&](const LobbyEvent& event) { return event.kind == kind; });
            return heard;
        }
        /// The names in the last list that it heard.
        std::optional<std::vector<std::string>> LastList() const {
            const std::vector<LobbyEvent> lists = Heard(LobbyEvent::Kind::SessionList);
            if (lists.empty()) return std::nullopt;
            return Names(lists.back().sessions);
        }
    };

    void SetUp() override { ASSERT_TRUE(server.Listen("127.0.0.1:0")); }

    std::unique_ptr<Peer> Connected(LobbyServer& lobby, float connectTimeout = 5) {
        auto peer = std::make_unique<Peer>(clock, connectTimeout);
        EXPECT_TRUE(peer->client.Connect(lobby.Address()));
        return peer;
    }

    /// Steps the clock by 10 ms at a time, serving the lobby and every peer still running, until `done` or `ms` pass.
    /// Returns the simulated milliseconds that it took.
    template <class Done>
    std::uint64_t RunUntil(std::initializer_list<Peer*> peers, Done done, std::uint64_t ms = 3000) {
        const std::uint64_t start = clock.Milliseconds();
        while (!done() && clock.Milliseconds() - start < ms) {
            clock.Advance(10);
            server.Service();
            for (Peer* peer : peers) {
                if (peer->serviced) peer->client.Service(peer->events);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // Lets loopback deliver.
        }
        return clock.Milliseconds() - start;
    }

    /// Connections that hold lobby places and do nothing with them: each connects from its address, logs in when
    /// `logIn`, then says nothing, and connects again `backMs` after it is let go or refused.
    struct Strangers {
        struct One {
            std::string address = "127.0.0.1:0";
            std::unique_ptr<Transport> transport;
            PeerId peer = 0;
            bool held = false;  ///< It holds a place: connected, and logged in when it logs in.
            std::uint64_t goneMs = 0;
        };
        std::vector<One> each;
        bool logIn = false;
        std::uint64_t backMs = 0;
        int connections = 0;  ///< Connections made.
        int loggedIn = 0;     ///< Logins that the lobby answered.
        int letGo = 0;        ///< Places held that the lobby took back.

        void Serve(const NetClock& clock, const LobbyServer& lobby) {
            for (One& one : each) {
                if (!one.transport) {
                    if (clock.Milliseconds() - one.goneMs < backMs) continue;
                    one.transport = Transport::Create(clock, {});
                    ASSERT_TRUE(one.transport->Listen(one.address, KeyPair::Generate()));
                    one.peer = one.transport->Connect(lobby.Address(), std::nullopt);
                    one.held = false;
                }
                std::vector<TransportEvent> events;
                one.transport->Service(events);
                for (const TransportEvent& event : events) {
                    if (event.kind == TransportEvent::Kind::Connected) {
                        ++connections;
                        one.held = !logIn;
                        if (logIn) one.transport->Send(one.peer, Channel::Reliable, Encode(Login()));
                    } else if (event.kind == TransportEvent::Kind::Received &&
                               DecodeLobbyEvent(event.data)->kind == LobbyEvent::Kind::LoggedIn) {
                        one.held = true;
                        ++loggedIn;
                    } else if (event.kind == TransportEvent::Kind::Disconnected) {
                        letGo += one.held ? 1 : 0;
                        one.transport.reset();
                        one.goneMs = clock.Milliseconds();
                        break;
                    }
                }
                if (one.transport) one.transport->Flush();
            }
        }
    };

    /// `RunUntil`, serving `lobby` and the strangers too.
    template <class Done>
    std::uint64_t RunWith(LobbyServer& lobby, Strangers& strangers, std::initializer_list<Peer*> peers, Done done,
                          std::uint64_t ms = 3000) {
        return RunUntil(
            peers,
            [&] {
                lobby.Service();
                strangers.Serve(clock, lobby);
                return done();
            },
            ms);
    }

    ManualClock clock;
    std::vector<std::string> log;
    LobbyServer server{clock, {.log = [this](const std::string& line) { log.push_back(line); }}};
};

TEST_F(LobbyTest, AHostAndAClientMeetThroughTheLobby) {
    const auto host = Connected(server);
    const auto client = Connected(server);
    const std::uint32_t registering = host->client.RegisterRoom(Room("Orchard"));  // Waits for the connection.
    client->client.Login("PublicLobby", "orvex", "1.0", {0xAB});
    RunUntil({host.get(), client.get()}, [&] { return client->LastList() == std::vector<std::string>{"Orchard"}; });
    ASSERT_EQ(client->LastList(), std::vector<std::string>{"Orchard"});
    const std::vector<LobbyEvent> registered = host->Heard(LobbyEvent::Kind::Registered);
    ASSERT_THAT(registered, SizeIs(1));
    EXPECT_EQ(registered[0].request, registering);
    EXPECT_EQ(registered[0].room.address, "127.0.0.1:4000");

    const std::uint32_t finding = client->client.FindRoom("Orchard");
    host->client.UpdateRoom(4, true);
    const auto updated = [&] {
        const std::vector<LobbyEvent> lists = client->Heard(LobbyEvent::Kind::SessionList);
        return lists.back().sessions.size() == 1 && lists.back().sessions[0].playerCount == 4;
    };
    RunUntil({host.get(), client.get()}, [&] { return !client->Heard(LobbyEvent::Kind::Found).empty() && updated(); });
    EXPECT_TRUE(updated());
    const std::vector<LobbyEvent> found = client->Heard(LobbyEvent::Kind::Found);
    ASSERT_THAT(found, SizeIs(1));
    EXPECT_EQ(found[0].request, finding);
    EXPECT_EQ(found[0].reason, ShutdownReason::Ok);
    EXPECT_EQ(found[0].room.hostKey, Room("").hostKey);

    host->client.Disconnect();  // The room goes at once, and the list with it.
    RunUntil({host.get(), client.get()}, [&] { return client->LastList() == std::vector<std::string>{}; }, 500);
    EXPECT_EQ(client->LastList(), std::vector<std::string>{});
    EXPECT_EQ(client->client.MalformedMessages(), 0U);
}

TEST_F(LobbyTest, AHostWhoseConnectionIsLostLosesItsRoomWithinSeconds) {
    const auto host = Connected(server);
    const auto client = Connected(server);
    host->client.RegisterRoom(Room("Orchard"));
    client->client.Login("PublicLobby", "orvex", "1.0", {});
    RunUntil({host.get(), client.get()}, [&] { return server.RoomCount() == 1 && client->LastList()->size() == 1; });
    ASSERT_EQ(server.RoomCount(), 1);

    host->serviced = false;  // Its game froze, or its cable was pulled.
    const std::uint64_t took = RunUntil({client.get()}, [&] { return server.RoomCount() == 0; }, 20000);
    EXPECT_EQ(server.RoomCount(), 0);
    EXPECT_GE(took, 2000U);
    EXPECT_LE(took, 8000U);
    RunUntil({client.get()}, [&] { return client->LastList()->empty(); }, 500);
    EXPECT_EQ(client->LastList(), std::vector<std::string>{});
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("'Orchard' closed")));
}

TEST_F(LobbyTest, ConnectingWhereNoLobbyAnswersTimesOut) {
    // A socket that takes datagrams and never answers.
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);

    Peer peer(clock, 1);
    EXPECT_FALSE(peer.client.Connect("no address"));
    ASSERT_TRUE(peer.client.Connect(fmt::format("127.0.0.1:{}", ntohs(address.sin_port))));
    peer.client.Login("PublicLobby", "orvex", "1.0", {});
    const std::uint64_t took = RunUntil({&peer}, [&] { return !peer.events.empty(); }, 5000);
    close(silent);
    ASSERT_THAT(peer.events, ElementsAre(Field(&LobbyEvent::kind, LobbyEvent::Kind::Failed)));
    EXPECT_EQ(peer.events[0].reason, ShutdownReason::ConnectionTimeout);
    EXPECT_GE(took, 900U);
    EXPECT_LE(took, 1500U);

    const std::uint32_t request = peer.client.FindOpenRoom();
    peer.events.clear();
    peer.client.Service(peer.events);
    ASSERT_THAT(peer.events, SizeIs(1)) << "a request without a connection is answered at once";
    EXPECT_EQ(peer.events[0].request, request);
    EXPECT_EQ(peer.events[0].reason, ShutdownReason::ConnectionTimeout);
}

TEST_F(LobbyTest, AClientReachesTheLobbyThroughASecondOfLatencyEachWay) {
    // The lobby's cookie, the datagrams' handshake and the key exchange are a round trip each, six seconds in all: more
    // than a step of the connection may wait, but each step is answered within two.
    NetSimRelay relay({.latencyMs = 1000, .jitterMs = 100, .seed = 5}, server.Address(), clock);
    ASSERT_TRUE(relay.Start());
    Peer peer(clock);
    ASSERT_TRUE(peer.client.Connect(relay.Address()));
    peer.client.Login("PublicLobby", "orvex", "1.0", {});
    const std::uint64_t took = RunUntil(
        {&peer},
        [&] {
            relay.Pump();
            return !peer.events.empty() && peer.events.back().kind != LobbyEvent::Kind::Connected;
        },
        20'000);
    EXPECT_THAT(peer.Heard(LobbyEvent::Kind::Failed), IsEmpty());
    ASSERT_THAT(peer.Heard(LobbyEvent::Kind::LoggedIn), SizeIs(1));
    EXPECT_EQ(peer.Heard(LobbyEvent::Kind::LoggedIn)[0].reason, ShutdownReason::Ok);
    EXPECT_GE(took, 8'000U);
}

TEST_F(LobbyTest, CountsWhatAClientSendsAmissAndServesOthers) {
    auto raw = Transport::Create(clock, {});
    ASSERT_TRUE(raw->Open());
    const PeerId lobby = raw->Connect(server.Address(), std::nullopt);
    std::vector<TransportEvent> events;
    Peer nobody(clock);
    RunUntil({&nobody}, [&] {
        raw->Service(events);
        return !events.empty();
    });
    ASSERT_THAT(events, ElementsAre(Field(&TransportEvent::kind, TransportEvent::Kind::Connected)));
    std::mt19937 random(5);
    const std::vector<std::uint8_t> valid = Encode(RegisterRoomMessage{.room = Room("Orchard")});
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> garbage(valid.begin(), valid.begin() + 1 + random() % (valid.size() - 1));  // Cut.
        if (i % 2 == 0) {
            for (std::uint8_t& byte : garbage) byte = static_cast<std::uint8_t>(random());
            garbage[0] = static_cast<std::uint8_t>(7 + random() % 200);  // A kind that does not exist.
        }
        raw->Send(lobby, Channel::Reliable, garbage);
    }
    raw->Send(lobby, Channel::Unreliable, Encode(Login()));                      // Requests travel reliably.
    raw->Send(lobby, Channel::Reliable, std::vector<std::uint8_t>(3000, 0x20));  // Too large.
    raw->Flush();
    const auto client = Connected(server);
    client->client.Login("PublicLobby", "orvex", "1.0", {});
    RunUntil({client.get()}, [&] {
        raw->Service(events);
        return server.MalformedMessages() >= 302 && client->LastList();
    });
    EXPECT_EQ(server.MalformedMessages(), 302U);
    EXPECT_EQ(client->LastList(), std::vector<std::string>{});
}

TEST_F(LobbyTest, RefusesAClientBeyondItsLimitsWithAWord) {
    const struct {
        LobbyServer::Options options;
        const char* why;
    } cases[] = {
        {{.maxClients = 1}, "the lobby has 1 clients"},
        {{.maxClients = 8, .maxClientsPerAddress = 1}, "its address has 1 clients"},
    };
    for (const auto& c : cases) {
        log.clear();
        LobbyServer::Options options = c.options;
        options.log = [this](const std::string& line) { log.push_back(line); };
        LobbyServer small(clock, options);
        ASSERT_TRUE(small.Listen("127.0.0.1:0"));
        const auto first = Connected(small);
        first->client.Login("PublicLobby", "orvex", "1.0", {});
        RunUntil({first.get()}, [&] {
            small.Service();
            return first->LastList().has_value();
        });
        // Two more within a second: the first refusal has a line of its own, the other is told a second later.
        const auto second = Connected(small);
        const auto third = Connected(small);
        RunUntil({first.get(), second.get(), third.get()}, [&] {
            small.Service();
            return !second->Heard(LobbyEvent::Kind::Failed).empty() && !third->Heard(LobbyEvent::Kind::Failed).empty();
        });
        EXPECT_TRUE(first->client.IsConnected()) << c.why;
        for (const Peer* refused : {second.get(), third.get()}) {
            ASSERT_THAT(refused->Heard(LobbyEvent::Kind::Failed), SizeIs(1)) << c.why;
            EXPECT_EQ(refused->Heard(LobbyEvent::Kind::Failed)[0].reason, ShutdownReason::MaxCcuReached);
        }
        RunUntil(
            {first.get()},
            [&] {
                small.Service();
                return false;
            },
            1500);
        // The lines of the lobby's own; the transport may tell of a request that came while its spare place was taken.
        std::vector<std::string> refusals;
        std::ranges::copy_if(log, std::back_inserter(refusals),
                             [](const std::string& line) { return line.starts_with("Refused"); });
        EXPECT_THAT(refusals,
                    ElementsAre(testing::AllOf(testing::StartsWith("Refused 127.0.0.1:"), testing::HasSubstr(c.why)),
                                "Refused 1 more connection in the last second"))
            << c.why;
    }
}

TEST_F(LobbyTest, AConnectionThatNeverLogsInIsLetGo) {
    const auto idle = Connected(server);
    const std::uint64_t took =
        RunUntil({idle.get()}, [&] { return !idle->Heard(LobbyEvent::Kind::Failed).empty(); }, 20000);
    ASSERT_THAT(idle->Heard(LobbyEvent::Kind::Failed), SizeIs(1));
    EXPECT_EQ(idle->Heard(LobbyEvent::Kind::Failed)[0].reason, ShutdownReason::ConnectionTimeout);
    EXPECT_GE(took, 10000U);
    EXPECT_LE(took, 10500U);
    EXPECT_THAT(log, ElementsAre("Let go of 1 connection that did not log in"));
}

TEST_F(LobbyTest, ARealLoginGetsInWhileIdleConnectionsFillTheLobby) {
    LobbyServer small(clock, {.maxClients = 8, .maxClientsPerAddress = 64});
    ASSERT_TRUE(small.Listen("127.0.0.1:0"));
    // Strangers that connect and never log in, each connecting again as soon as it is let go: three times the lobby's
    // places.
    Strangers strangers{.each = std::vector<Strangers::One>(24)};
    Peer nobody(clock);
    RunWith(small, strangers, {&nobody}, [&] { return strangers.connections >= 24; });
    ASSERT_GE(strangers.connections, 24) << "the idle connections fill the lobby, and make way for each other";

    const auto player = Connected(small);
    player->client.Login("PublicLobby", "orvex", "1.0", {});
    RunWith(small, strangers, {player.get()},
            [&] { return player->LastList().has_value() || !player->Heard(LobbyEvent::Kind::Failed).empty(); });
    ASSERT_THAT(player->Heard(LobbyEvent::Kind::LoggedIn), SizeIs(1));
    EXPECT_EQ(player->Heard(LobbyEvent::Kind::LoggedIn)[0].reason, ShutdownReason::Ok);
    EXPECT_TRUE(player->LastList().has_value());
    EXPECT_THAT(player->Heard(LobbyEvent::Kind::Failed), IsEmpty());

    // The flood goes on for longer than a login may take: the player who logged in stays, and the strangers are let
    // go as they come, by the deadline or to make way.
    const int dropsBefore = strangers.letGo;
    RunWith(small, strangers, {player.get()}, [&] { return false; }, 12000);
    EXPECT_TRUE(player->client.IsConnected());
    EXPECT_THAT(player->Heard(LobbyEvent::Kind::Failed), IsEmpty());
    EXPECT_GT(strangers.letGo, dropsBefore);
}

TEST_F(LobbyTest, ALoginFromAnotherAddressGetsInWhileLoggedInIdleConnectionsFillTheLobby) {
    const struct {
        std::uint64_t backMs;   ///< How soon a stranger that is let go or refused connects again.
        std::uint64_t loginMs;  ///< How long after its connection a player's login comes.
        const char* why;
    } cases[] = {
        {500, 0, "a player nearby"},
        // Over a network with a second's latency, a stranger that comes back at once must not take the place of a
        // player whose login is still on its way, nor a player that of another of its household.
        {20, 1500, "a player far away"},
    };
    for (const auto& c : cases) {
        log.clear();
        LobbyServer small(clock, {.maxClients = 12, .maxClientsPerAddress = 4, .log = [this](const std::string& line) {
                                      log.push_back(line);
                                  }});
        ASSERT_TRUE(small.Listen("127.0.0.1:0"));
        // Strangers of three addresses, as many connections from each as one may hold, that log in and then say
        // nothing, each connecting again when it is let go.
        Strangers strangers{.logIn = true, .backMs = c.backMs};
        for (int address = 2; address <= 4; ++address) {
            for (int i = 0; i < 4; ++i) strangers.each.push_back({.address = fmt::format("127.0.0.{}:0", address)});
        }
        Peer nobody(clock);
        RunWith(small, strangers, {&nobody}, [&] { return strangers.loggedIn >= 12; });
        ASSERT_EQ(strangers.loggedIn, 12) << "the strangers hold every place";

        const auto first = Connected(small);
        const auto second = Connected(small);
        RunWith(small, strangers, {first.get(), second.get()}, [&] { return false; }, c.loginMs);
        first->client.Login("PublicLobby", "orvex", "1.0", {});
        second->client.Login("PublicLobby", "orvex", "1.0", {});
        RunWith(small, strangers, {first.get(), second.get()}, [&] {
            return (first->LastList() || !first->Heard(LobbyEvent::Kind::Failed).empty()) &&
                   (second->LastList() || !second->Heard(LobbyEvent::Kind::Failed).empty());
        });
        for (const Peer* player : {first.get(), second.get()}) {
            ASSERT_THAT(player->Heard(LobbyEvent::Kind::LoggedIn), SizeIs(1)) << c.why << testing::PrintToString(log);
            EXPECT_EQ(player->Heard(LobbyEvent::Kind::LoggedIn)[0].reason, ShutdownReason::Ok) << c.why;
        }
        EXPECT_EQ(strangers.letGo, 2) << c.why << ": one connection of a stranger's address for each player";
        EXPECT_THAT(log, testing::Contains(testing::AllOf(testing::StartsWith("Let go of 127.0.0."),
                                                          testing::HasSubstr("to make way for 127.0.0.1:"))));

        // The strangers come back for as long as a login may take and longer: the players keep their places, and the
        // strangers' addresses have one fewer each of theirs at most.
        RunWith(small, strangers, {first.get(), second.get()}, [&] { return false; }, 12000);
        for (const Peer* player : {first.get(), second.get()}) {
            EXPECT_TRUE(player->client.IsConnected()) << c.why;
            EXPECT_THAT(player->Heard(LobbyEvent::Kind::Failed), IsEmpty()) << c.why;
        }
        EXPECT_EQ(strangers.letGo, 2) << c.why;
    }
}

TEST_F(LobbyTest, IdleConnectionsFromManyAddressesMakeWayForEachOtherAndNotForAHousehold) {
    LobbyServer small(clock, {.maxClients = 8, .maxClientsPerAddress = 4});
    ASSERT_TRUE(small.Listen("127.0.0.1:0"));
    // Three players of one household, logged in.
    std::vector<std::unique_ptr<Peer>> household;
    for (int i = 0; i < 3; ++i) {
        household.push_back(Connected(small));
        household.back()->client.Login("PublicLobby", "orvex", "1.0", {});
    }
    const auto serveHousehold = [&] {
        for (const auto& player : household) player->client.Service(player->events);
    };
    Peer nobody(clock);
    RunUntil({&nobody}, [&] {
        small.Service();
        serveHousehold();
        return std::all_of(household.begin(), household.end(), [](const auto& player) { return player->LastList(); });
    });
    // Strangers of ten addresses, one connection each, that never log in and come back at once when let go: each
    // holds fewer than the household, but they must make way for each other, not take the household's places.
    Strangers strangers;
    for (int i = 1; i <= 10; ++i) strangers.each.push_back({.address = fmt::format("127.0.1.{}:0", i)});
    RunWith(
        small, strangers, {&nobody},
        [&] {
            serveHousehold();
            return false;
        },
        5000);
    EXPECT_GT(strangers.letGo, 10) << "the strangers make way for each other";
    for (const auto& player : household) {
        EXPECT_TRUE(player->client.IsConnected());
        EXPECT_THAT(player->Heard(LobbyEvent::Kind::Failed), IsEmpty());
    }
}

TEST_F(LobbyTest, ARealLoginGetsInWhileHalfOpenRequestsFloodTheLobbyAndTheLogTellsOfItOnceASecond) {
    std::vector<std::string> lines;
    LobbyServer small(clock, {.maxClients = 8, .log = [&](const std::string& line) { lines.push_back(line); }});
    ASSERT_TRUE(small.Listen("127.0.0.1:0"));
    // Requests to connect copied from a player's, 2,000 a second from 59 addresses, that never finish.
    HalfOpenRequests stranger(59);
    const auto flood = [&] {
        small.Service();
        stranger.Send(small.Address(), 20, kConnectTag);
        stranger.Receive();
    };
    Peer nobody(clock);
    RunUntil(
        {&nobody},
        [&] {
            flood();
            return false;
        },
        3000);
    EXPECT_EQ(stranger.accepted, 0) << "no place of the lobby was taken";

    const auto player = Connected(small);
    player->client.Login("PublicLobby", "orvex", "1.0", {});
    const std::uint64_t took = RunUntil(
        {player.get()},
        [&] {
            flood();
            return player->LastList().has_value() || !player->Heard(LobbyEvent::Kind::Failed).empty();
        },
        10000);
    ASSERT_THAT(player->Heard(LobbyEvent::Kind::LoggedIn), SizeIs(1));
    EXPECT_EQ(player->Heard(LobbyEvent::Kind::LoggedIn)[0].reason, ShutdownReason::Ok);
    EXPECT_THAT(player->Heard(LobbyEvent::Kind::Failed), IsEmpty());
    EXPECT_LT(took, 500U);
    // A line a second at most, each with the flood's count and its addresses.
    const std::uint64_t seconds = (clock.Milliseconds() + 999) / 1000;
    EXPECT_GE(lines.size(), 2U);
    EXPECT_LE(lines.size(), seconds);
    EXPECT_THAT(lines, Each(testing::HasSubstr("from 59 addresses")));
    EXPECT_THAT(lines, Each(testing::HasSubstr("answered with a cookie")));
}

TEST(EmbeddedLobby, ServesOnAThreadOfItsOwn) {
    LobbyServer server(RealClock(), {});
    ASSERT_TRUE(server.Listen("127.0.0.1:0"));
    server.StartThread();
    LobbyClient host(RealClock());
    LobbyClient client(RealClock());
    ASSERT_TRUE(host.Connect(server.Address()));
    ASSERT_TRUE(client.Connect(server.Address()));
    host.RegisterRoom(Room("Orchard"));
    client.Login("PublicLobby", "orvex", "1.0", {});
    std::vector<LobbyEvent> heard;
    std::vector<LobbyEvent> hostHeard;
    const auto listed = [&] {
        return std::any_of(heard.begin(), heard.end(),
                           [](const LobbyEvent& event) { return event.sessions.size() == 1; });
    };
    for (int i = 0; i < 2500 && !listed(); ++i) {
        host.Service(hostHeard);
        client.Service(heard);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(listed());
    EXPECT_EQ(server.RoomCount(), 1);
}

/// The program's standard error, read as it comes.
class ProgramOutput {
public:
    explicit ProgramOutput(int descriptor) : m_descriptor(descriptor) {}
    ~ProgramOutput() { close(m_descriptor); }

    /// Reads until a line holds `text`, the output ends or five seconds pass.
    bool WaitFor(const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            if (m_text.find(text) != std::string::npos) return true;
            pollfd poll_{.fd = m_descriptor, .events = POLLIN};
            if (poll(&poll_, 1, 10) == 1) {
                char buffer[512];
                const ssize_t size = read(m_descriptor, buffer, sizeof buffer);
                if (size <= 0) break;
                m_text.append(buffer, static_cast<std::size_t>(size));
            }
        }
        return m_text.find(text) != std::string::npos;
    }
    const std::string& Text() const { return m_text; }

private:
    int m_descriptor;
    std::string m_text;
};

TEST(LobbyProgram, ServesRoomsAndStopsWhenTold) {
    int pipe_[2];
    ASSERT_EQ(pipe(pipe_), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_[0]);
    std::string program = ORVEX_LOBBY_PROGRAM;
    std::string listen = "--listen";
    std::string address = "127.0.0.1:0";
    char* arguments[] = {program.data(), listen.data(), address.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_[1]);
    ProgramOutput output(pipe_[0]);
    // Should the test fail half-way, the program goes with it.
    const std::unique_ptr<pid_t, void (*)(pid_t*)> running(&pid, [](pid_t* program) {
        if (*program == 0) return;
        kill(*program, SIGKILL);
        waitpid(*program, nullptr, 0);
    });

    ASSERT_TRUE(output.WaitFor("\n")) << output.Text();
    const std::size_t at = output.Text().find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << output.Text();
    const std::string lobby = output.Text().substr(at, output.Text().find('\n', at) - at);
    LobbyClient host(RealClock());
    ASSERT_TRUE(host.Connect(lobby));
    host.RegisterRoom(Room("Orchard"));
    std::vector<LobbyEvent> heard;
    for (int i = 0; i < 2500 && heard.size() < 2; ++i) {
        host.Service(heard);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_THAT(heard, ElementsAre(Field(&LobbyEvent::kind, LobbyEvent::Kind::Connected),
                                   Field(&LobbyEvent::kind, LobbyEvent::Kind::Registered)));
    EXPECT_EQ(heard[1].reason, ShutdownReason::Ok);
    EXPECT_TRUE(output.WaitFor("Room 'Orchard' opened")) << output.Text();

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(output.WaitFor("Stopped")) << output.Text();
}

}  // namespace
}  // namespace engine::net::detail
