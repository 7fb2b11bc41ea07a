#include <map>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/net/lobby/lobby_protocol.h"
#include "engine/net/lobby/lobby_rooms.h"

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
    void Connect(PeerId peer) { rooms.Join(peer, fmt::format("10.0.0.{}:5000", peer)); }

    void Send(PeerId peer, const ClientMessage& message) { Deliver(peer, Encode(message)); }

    void Deliver(PeerId peer, std::span<const std::uint8_t> bytes) {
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
    EXPECT_THAT(log, ElementsAre(testing::HasSubstr("Room 'Orchard' opened"), testing::HasSubstr("Room 'Secret'"),
                                 testing::HasSubstr("Room 'Orchard' closed"), testing::HasSubstr("'Secret' closed")));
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
    EXPECT_EQ(room.address, "10.0.0.2:4000") << "the host's own address, with the port it gave";
    EXPECT_EQ(room.hostKey, Room("").hostKey);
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

TEST(LobbyProtocol, RefusesEveryMessageThatIsCutShortOrHasABadField) {
    RoomRegistration tooMany = Room("Orchard", true, 9, 8);
    RoomRegistration noPort = Room("Orchard");
    noPort.port = 0;
    RoomRegistration noLobby = Room("Orchard");
    noLobby.lobbyName = "";
    const struct {
        ClientMessage message;
        bool valid;
    } cases[] = {
        {LoginMessage{
             .request = 3, .lobbyName = "PublicLobby", .region = "eu", .appId = "orvex", .authentication = {1, 2, 3}},
         true},
        {RegisterRoomMessage{.request = 4, .room = Room("Orchard")}, true},
        {UpdateRoomMessage{.playerCount = 2, .isOpen = false}, true},
        {UnregisterRoomMessage{}, true},
        {FindRoomMessage{.request = 5, .name = "000042"}, true},
        {FindOpenRoomMessage{.request = 6}, true},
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
            EXPECT_FALSE(DecodeClientMessage(std::span(bytes).first(size))) << size;
        }
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(DecodeClientMessage(longer));
    }
}

TEST(LobbyProtocol, ReadsTheLobbysAnswersAndRefusesBadOnes) {
    const RoomLocation room{.info = {.name = "Orchard", .region = "eu", .playerCount = 2, .maxPlayers = 8},
                            .address = "192.168.1.20:27851",
                            .hostKey = {1, 2, 3}};
    const std::vector<SessionInfo> many(kMaxListedRooms, room.info);
    const auto with = [&](std::string address) {
        RoomLocation copy = room;
        copy.address = std::move(address);
        return LobbyEvent{.kind = LobbyEvent::Kind::Found, .room = copy};
    };
    const struct {
        LobbyEvent event;
        bool valid;
    } cases[] = {
        {{.kind = LobbyEvent::Kind::LoggedIn, .reason = ShutdownReason::Ok, .request = 1}, true},
        {{.kind = LobbyEvent::Kind::SessionList, .sessions = many}, true},
        {{.kind = LobbyEvent::Kind::SessionList}, true},
        {{.kind = LobbyEvent::Kind::Registered, .request = 2, .room = room}, true},
        {{.kind = LobbyEvent::Kind::Found, .reason = ShutdownReason::GameIsFull, .request = 3}, true},
        {{.kind = LobbyEvent::Kind::SessionList, .sessions = std::vector(kMaxListedRooms + 1, room.info)}, false},
        {{.kind = LobbyEvent::Kind::LoggedIn, .reason = static_cast<ShutdownReason>(kShutdownReasonCount)}, false},
        {with("192.168.1.20:0"), false},
        {with("192.168.1.256:80"), false},
        {with("192.168.01.2:80"), false},
        {with("192.168.1:80"), false},
        {with("localhost:80"), false},
        {with("1.2.3.4:65536"), false},
        {with("1.2.3.4:80 "), false},
        {with("0.0.0.0:65535"), true},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = Encode(c.event);
        const std::optional<LobbyEvent> decoded = DecodeLobbyEvent(bytes);
        ASSERT_EQ(decoded.has_value(), c.valid) << testing::PrintToString(bytes);
        if (!c.valid) continue;
        EXPECT_EQ(decoded->kind, c.event.kind);
        EXPECT_EQ(decoded->sessions, c.event.sessions);
        if (c.event.reason == ShutdownReason::Ok) EXPECT_EQ(decoded->room.address, c.event.room.address);
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_FALSE(DecodeLobbyEvent(std::span(bytes).first(size))) << size;
        }
    }
    EXPECT_THAT(DecodeLobbyEvent(Encode(cases[1].event))->sessions, Each(Field(&SessionInfo::region, "eu")));
}

}  // namespace
}  // namespace engine::net::detail
