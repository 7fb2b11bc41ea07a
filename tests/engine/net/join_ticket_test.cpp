#include "engine/net/internal/join_ticket.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/net/internal/session_protocol.h"
#include "engine/net/lobby/lobby_client.h"
#include "engine/net/network_config.h"
#include "engine/system/log.h"
#include "session_fixture.h"

namespace engine::net {
namespace {

using detail::LobbyEvent;
using testing::ElementsAre;
using testing::HasSubstr;

/// A joiner written by hand: it logs in to the lobby with signing keys of its own and asks for rooms, and then joins a
/// host with whatever ticket, signed by whatever keys, the test gives it, as no fair runner would.
class HandMadeJoiner {
public:
    struct Found {
        detail::RoomLocation room;
        std::vector<std::uint8_t> ticket;
    };

    HandMadeJoiner(const NetClock& clock, const std::string& lobby, const AppSettings& settings)
        : m_clock(clock), m_lobby(clock), m_settings(settings) {
        EXPECT_TRUE(m_lobby.Connect(lobby));
        const std::uint64_t fingerprint = Content::LoadResource<NetworkConfig>()->Fingerprint();
        m_lobby.Login("PublicLobby", settings.m_appIdNetwork,
                      fmt::format("{}/{:016x}", settings.m_appVersion, fingerprint), {}, {}, keys.publicKey);
    }

    void Service() {
        m_lobby.Service(m_events);
        for (auto& [transport, events] : m_joins) {
            std::vector<detail::TransportEvent> received;
            transport->Service(received);
            events.insert(events.end(), received.begin(), received.end());
        }
    }

    /// Asks the lobby for the room by name, as a player with its code would, and waits (`step`) for the answer.
    template <class Step>
    Found Find(const std::string& name, Step step) {
        const std::uint32_t request = m_lobby.FindRoom(name);
        for (int frame = 0; frame < 600; ++frame) {
            step();
            for (LobbyEvent& event : m_events) {
                if (event.kind == LobbyEvent::Kind::Found && event.request == request) {
                    EXPECT_EQ(event.reason, ShutdownReason::Ok) << name;
                    return {event.room, event.ticket};
                }
            }
        }
        ADD_FAILURE() << "the lobby did not answer";
        return {};
    }

    /// Connects to the room's host and asks to join with `ticket`, signed by `signer`: `Ok` when welcomed, else the
    /// reason that the host gave. A welcomed connection is kept.
    template <class Step>
    ShutdownReason Join(const detail::RoomLocation& room, const std::vector<std::uint8_t>& ticket,
                        const detail::JoinerKeys& signer, Step step) {
        auto& [transport, events] =
            m_joins.emplace_back(detail::Transport::Create(m_clock, {}), std::vector<detail::TransportEvent>());
        EXPECT_TRUE(transport->Open());
        const detail::PeerId host = transport->Connect(room.address, room.hostKey);
        detail::JoinMessage join{m_settings.m_appIdNetwork, m_settings.m_appVersion,
                                 Content::LoadResource<NetworkConfig>()->Fingerprint()};
        join.ticket = ticket;
        if (!ticket.empty()) join.proof = signer.Sign(ticket, room.hostKey);
        for (int frame = 0; frame < 600; ++frame) {
            step();
            for (const detail::TransportEvent& event : events) {
                if (event.kind == detail::TransportEvent::Kind::Connected) {
                    transport->Send(host, detail::Channel::Reliable, detail::Encode(join));
                } else if (event.kind == detail::TransportEvent::Kind::Received && !event.data.empty()) {
                    detail::ByteReader in(std::span(event.data).subspan(1));
                    if (event.data[0] == static_cast<std::uint8_t>(detail::MessageType::Welcome))
                        return ShutdownReason::Ok;
                    detail::RefuseMessage refuse;
                    if (event.data[0] == static_cast<std::uint8_t>(detail::MessageType::Refuse) &&
                        detail::Read(in, refuse)) {
                        return refuse.reason;
                    }
                }
            }
            events.clear();
        }
        ADD_FAILURE() << "the host did not answer";
        return ShutdownReason::Error;
    }

    detail::JoinerKeys keys = detail::JoinerKeys::Generate();

private:
    const NetClock& m_clock;
    detail::LobbyClient m_lobby;
    AppSettings m_settings;
    std::vector<LobbyEvent> m_events;
    std::vector<std::pair<std::unique_ptr<detail::Transport>, std::vector<detail::TransportEvent>>> m_joins;
};

class Tickets : public SessionTest {};

TEST_F(Tickets, OnlyAPlayerWithTheTicketThatTheLobbyGaveItForThatRoomGetsIn) {
    Runner& host = MakeRunner();
    StartArgs hosting = Args(StartMode::Host, "000042");
    hosting.isVisible = false;
    ASSERT_TRUE(Start(host, hosting).ok);
    Runner& elsewhere = MakeRunner();
    ASSERT_TRUE(Start(elsewhere, Args(StartMode::Host, "Grove")).ok);
    Runner& friendWithTheCode = MakeRunner();
    const StartResult joined = Start(friendWithTheCode, Args(StartMode::Client, "000042"));
    ASSERT_TRUE(joined.ok) << joined.message;

    // A stranger who learnt where the private room's host is, and a player whose tickets it took.
    HandMadeJoiner stranger(clock, lobby->Address(), Settings());
    HandMadeJoiner other(clock, lobby->Address(), Settings());
    const auto step = [&] {
        Run(1.0 / 60);
        stranger.Service();
        other.Service();
    };
    std::vector<std::string> refusals;
    const LogListener log([&](LogLevel, std::string_view line) {
        if (line.find("efused") != std::string_view::npos) refusals.emplace_back(line);
    });
    const HandMadeJoiner::Found room = stranger.Find("000042", step);
    const HandMadeJoiner::Found grove = stranger.Find("Grove", step);
    const HandMadeJoiner::Found othersTicket = other.Find("000042", step);
    const HandMadeJoiner::Found later = stranger.Find("000042", step);
    ASSERT_FALSE(room.ticket.empty());
    const auto join = [&](const std::vector<std::uint8_t>& ticket) {
        return stranger.Join(room.room, ticket, stranger.keys, step);
    };
    EXPECT_EQ(join({}), ShutdownReason::InvalidAuthentication) << "no ticket";
    EXPECT_EQ(join(grove.ticket), ShutdownReason::InvalidAuthentication) << "another room's";
    EXPECT_EQ(join(othersTicket.ticket), ShutdownReason::InvalidAuthentication) << "another player's";
    std::vector<std::uint8_t> changed = room.ticket;
    changed.back() ^= 1;
    EXPECT_EQ(join(changed), ShutdownReason::InvalidAuthentication) << "one that was changed";
    EXPECT_EQ(join(room.ticket), ShutdownReason::Ok) << "its own";
    EXPECT_EQ(join(room.ticket), ShutdownReason::InvalidAuthentication) << "its own, once more";
    EXPECT_EQ(other.Join(room.room, othersTicket.ticket, other.keys, step), ShutdownReason::Ok)
        << "the player whose ticket the stranger showed still gets in with it";
    for (int second = 0; second < static_cast<int>(detail::kTicketLifeMs / 1000); ++second) {
        Run(1, 0.1);
        stranger.Service();  // Their connections stay up.
        other.Service();
    }
    EXPECT_EQ(join(later.ticket), ShutdownReason::AuthenticationTicketExpired);

    EXPECT_EQ(host.ActivePlayers().size(), 4U);
    EXPECT_TRUE(friendWithTheCode.IsRunning());
    const NetStatistics& statistics = host.Statistics();
    EXPECT_EQ(statistics.Refused(RefusalReason::NoTicket), 1U);
    EXPECT_EQ(statistics.Refused(RefusalReason::ForeignTicket), 3U);
    EXPECT_EQ(statistics.Refused(RefusalReason::ReplayedTicket), 1U);
    EXPECT_EQ(statistics.Refused(RefusalReason::ExpiredTicket), 1U);
    // Each refusal has its reason in the log, those that follow the first within a second as counts.
    EXPECT_THAT(refusals.front(), HasSubstr("no ticket"));
    const std::string all = fmt::format("{}", fmt::join(refusals, "\n"));
    for (const char* reason : {"ForeignTicket", "ReplayedTicket", "has expired"}) EXPECT_THAT(all, HasSubstr(reason));
    for (const std::string& line : refusals) EXPECT_THAT(line, testing::Not(HasSubstr("000042")));
}

TEST(TicketGate, TakesATicketOnceAndOnlyForItsRoomItsHostAndItsPlayer) {
    const detail::TicketKey key = detail::GenerateTicketKey();
    const detail::JoinerKeys player = detail::JoinerKeys::Generate();
    const detail::PublicKey host = detail::KeyPair::Generate().publicKey,
                            otherHost = detail::KeyPair::Generate().publicKey;
    const auto ticket = [&](std::string room, std::string region, std::uint64_t expires) {
        return detail::SealTicket({.joiner = player.publicKey, .expiresMs = expires, .room = room, .region = region},
                                  key);
    };
    detail::TicketGate gate(key);
    const auto admit = [&](const std::vector<std::uint8_t>& sealed, const detail::PublicKey& signedFor,
                           std::uint64_t now = 1000) {
        return gate.Admit(sealed, player.Sign(sealed, signedFor), host, "Orchard", "eu", now);
    };
    using detail::TicketVerdict;
    const std::vector<std::uint8_t> good = ticket("Orchard", "eu", 5000);
    EXPECT_EQ(admit(ticket("Orchard", "us", 5000), host), TicketVerdict::Foreign) << "the same name in another region";
    EXPECT_EQ(admit(ticket("Grove", "eu", 5000), host), TicketVerdict::Foreign);
    EXPECT_EQ(admit(good, otherHost), TicketVerdict::Foreign) << "signed for another host";
    EXPECT_EQ(admit(good, host, 5001), TicketVerdict::Expired);
    EXPECT_EQ(admit(good, host, 5000), TicketVerdict::Valid);
    EXPECT_EQ(admit(good, host, 5000), TicketVerdict::Replayed);
    EXPECT_EQ(gate.Remembered(), 1U);
    EXPECT_EQ(admit(ticket("Orchard", "eu", 9000), host, 6000), TicketVerdict::Valid);
    EXPECT_EQ(gate.Remembered(), 1U) << "a ticket is remembered only until it expires";
    EXPECT_EQ(detail::TicketGate(detail::GenerateTicketKey())
                  .Admit(good, player.Sign(good, host), host, "Orchard", "eu", 1000),
              TicketVerdict::Foreign)
        << "another room's secret";

    // A flood of valid joins: the gate remembers as many as it may, forgetting those that expire first.
    std::vector<std::uint8_t> last;
    for (std::size_t i = 0; i <= detail::kMaxTakenTickets; ++i) {
        last = ticket("Orchard", "eu", 10000 + i);
        ASSERT_EQ(admit(last, host, 7000), TicketVerdict::Valid);
    }
    EXPECT_EQ(gate.Remembered(), detail::kMaxTakenTickets);
    EXPECT_EQ(admit(last, host, 7000), TicketVerdict::Replayed) << "the newest is remembered";
}

}  // namespace
}  // namespace engine::net
