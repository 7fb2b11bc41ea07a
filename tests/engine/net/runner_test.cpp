#include "engine/net/runner.h"

#include "engine/net/internal/runner_core.h"
#include "engine/net/network_object.h"
#include "session_fixture.h"

namespace engine::net {

/// What tests reach of a runner's inside: its transport, to send what a hostile peer would.
struct RunnerInternals {
    static detail::RunnerCore& Core(Runner& runner) { return *runner.m_core; }
    static void SendRaw(Runner& client, std::vector<std::uint8_t> bytes, detail::Channel channel) {
        detail::RunnerCore& core = Core(client);
        core.transport->Send(core.server, channel, bytes);
    }
    /// The host falls silent without a word, as if its process were killed: its transport and its lobby connection
    /// are never served again.
    static void Vanish(Runner& host) {
        s_silenced.push_back(std::move(Core(host).transport));
        s_silencedLobbies.push_back(std::move(Core(host).lobby));
    }
    static void Forget() {
        s_silenced.clear();
        s_silencedLobbies.clear();
    }

private:
    static inline std::vector<std::unique_ptr<detail::Transport>> s_silenced;
    static inline std::vector<std::unique_ptr<detail::LobbyClient>> s_silencedLobbies;
};

namespace {

using testing::ElementsAre;
using testing::Field;

template <class T>
T* FindOn(Runner& runner, NetworkId id) {
    NetworkObject* object = runner.FindObject(id);
    return object ? object->Owner().GetComponentInChildren<T>(Inactive::Include).Get() : nullptr;
}

class Sessions : public SessionTest {
protected:
    ~Sessions() override { RunnerInternals::Forget(); }

    Runner* host = nullptr;
    Runner* client = nullptr;

    void StartPair() {
        host = &MakeRunner();
        ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
        client = &MakeRunner();
        ASSERT_TRUE(Start(*client, Args(StartMode::Client)).ok);
    }
};

TEST_F(Sessions, ClientSeesWhatTheHostSpawnsAndChanges) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    ASSERT_NE(probe, nullptr);
    probe->Label = NetworkString<32>("Grüße, Welt");
    Run(1);
    NetProbe* seen = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->Label.Get().ToString(), "Grüße, Welt");
    EXPECT_NEAR(seen->Counter.Get(), probe->Counter.Get(), 10);
    EXPECT_FALSE(seen->HasStateAuthority());
    EXPECT_TRUE(seen->IsProxy());
    // The change handler ran once a frame with the value before, never for every tick.
    ASSERT_FALSE(seen->counterChanges.empty());
    EXPECT_EQ(seen->counterChanges.front(), 0);
    EXPECT_LT(seen->counterChanges.size(), 70U);
    EXPECT_EQ(client->ActivePlayers().size(), 2U);
}

TEST_F(Sessions, OwnerPredictsItsMoverAndAgreesWithTheHost) {
    StartPair();
    NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
    Run(3);
    NetMover* predicted = FindOn<NetMover>(*client, mover->Id().object);
    ASSERT_NE(predicted, nullptr);
    EXPECT_TRUE(predicted->HasInputAuthority());
    EXPECT_GT(mover->Steps.Get(), 60);
    RecorderOf(*client).provideInput = false;
    Run(1);
    EXPECT_EQ(predicted->Steps.Get(), mover->Steps.Get());
    EXPECT_NEAR(predicted->Position.Get().x, mover->Position.Get().x, 1e-6f);
    EXPECT_GT(client->Statistics().resimulatedTicks, 0U);
}

TEST_F(Sessions, CallsRunWhereTheirTargetsAreAndTellTheTrueSender) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate(), {}, {}, client->LocalPlayer());
    Run(1);
    NetProbe* remote = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(remote, nullptr);
    remote->RpcToHost(1);
    remote->RpcFromOwner(2);
    probe->RpcToAll(3);
    Run(1);
    // The host is a target of its own call, which runs at once; the client's come in the order made.
    EXPECT_THAT(probe->received,
                ElementsAre(Field(&NetProbe::Received::sequence, 3), Field(&NetProbe::Received::sequence, 1),
                            Field(&NetProbe::Received::sequence, 2)));
    EXPECT_EQ(probe->received[0].source, host->LocalPlayer());
    EXPECT_EQ(probe->received[1].source, client->LocalPlayer());
    ASSERT_EQ(remote->received.size(), 1U);
    EXPECT_EQ(remote->received[0].source, host->LocalPlayer());
}

TEST_F(Sessions, ACallFromOneWhoIsNotItsSourceIsRefusedAndCounted) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    Run(1);
    NetProbe* remote = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(remote, nullptr);
    remote->RpcFromOwner(1);  // This client does not own it.
    EXPECT_EQ(client->Statistics().refusedCalls, 1U);
    // The same call, written by hand, as a hostile client would send it: the host checks who really sent it.
    detail::ByteWriter call;
    call.U8(static_cast<std::uint8_t>(detail::MessageType::Rpc));
    call.VarU32(probe->Id().object.raw);
    call.VarU32(0);
    call.VarU32(remote->RpcFromOwner.Index());
    call.VarI32(0);
    call.VarU32(1);
    call.VarU32(1);
    call.U32(7);
    RunnerInternals::SendRaw(*client, call.Data(), detail::Channel::Reliable);
    Run(1);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_EQ(host->Statistics().refusedCalls, 1U);
    EXPECT_TRUE(host->IsRunning());
    EXPECT_TRUE(client->IsRunning());
}

TEST_F(Sessions, MalformedMessagesAreDroppedCountedAndTheSessionGoesOn) {
    StartPair();
    const std::vector<std::vector<std::uint8_t>> hostile = {
        {},                                                     // nothing
        {static_cast<std::uint8_t>(detail::MessageType::Rpc)},  // truncated
        {static_cast<std::uint8_t>(detail::MessageType::Inputs), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        {static_cast<std::uint8_t>(detail::MessageType::Welcome), 1, 2},  // not the client's to send
        {0xEE, 1, 2, 3},                                                  // no such message
    };
    for (const auto& bytes : hostile) RunnerInternals::SendRaw(*client, bytes, detail::Channel::Reliable);
    std::vector<std::uint8_t> oversized(64 * 1024, 0);
    oversized[0] = static_cast<std::uint8_t>(detail::MessageType::ReliableData);
    RunnerInternals::SendRaw(*client, oversized, detail::Channel::Reliable);
    // A flood of calls to objects that do not exist.
    for (int i = 0; i < 2000; ++i) {
        detail::ByteWriter call;
        call.U8(static_cast<std::uint8_t>(detail::MessageType::Rpc));
        call.VarU32(900000 + i);
        call.VarU32(0);
        call.VarU32(1);
        call.VarI32(0);
        call.VarU32(1);
        call.VarU32(0);
        RunnerInternals::SendRaw(*client, call.Data(), detail::Channel::Unreliable);
    }
    Run(2);
    EXPECT_GE(host->Statistics().malformedMessages, 6U);
    EXPECT_TRUE(host->IsRunning());
    EXPECT_TRUE(client->IsRunning());
    EXPECT_TRUE(RecorderOf(*host).reliableData.empty());
    EXPECT_TRUE(client->SendReliableDataToServer(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(client->SendReliableDataToServer(std::vector<std::uint8_t>(20000)));
    Run(1);
    EXPECT_THAT(RecorderOf(*host).reliableData, ElementsAre(ElementsAre(1, 2, 3)));
}

TEST_F(Sessions, ADespawnedObjectShowsItsFinalStateInItsHookOnEveryPeer) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    Run(1);
    NetProbe* remote = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(remote, nullptr);
    const NetworkId id = probe->Id().object;
    host->Despawn(probe->NetObject());
    const std::int32_t final = probe->counterAtDespawn;
    EXPECT_TRUE(probe->despawnedWithState);
    Run(1);
    EXPECT_EQ(client->FindObject(id), nullptr);
    EXPECT_TRUE(remote->despawnedWithState);
    EXPECT_EQ(remote->counterAtDespawn, final);
}

TEST_F(Sessions, ALateJoinerGetsTheStateAndItsChangeHandlers) {
    host = &MakeRunner();
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    NetProbe* probe = host->Spawn(ProbeTemplate());
    probe->Label = NetworkString<32>("early");
    Run(2);
    client = &MakeRunner();
    ASSERT_TRUE(Start(*client, Args(StartMode::AutoHostOrClient)).ok);
    Run(1);
    EXPECT_FALSE(client->IsServer());
    NetProbe* late = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Label.Get().ToString(), "early");
    ASSERT_FALSE(late->counterChanges.empty());
    EXPECT_EQ(late->counterChanges.front(), 0);
}

struct ReasonCase {
    const char* name;
    ShutdownReason expected;
};

class ShutdownReasons : public Sessions {};

TEST_F(ShutdownReasons, EachFailureIsReturnedAndRaised) {
    host = &MakeRunner();
    StartArgs hosting = Args(StartMode::Host);
    hosting.playerCount = 2;
    ASSERT_TRUE(Start(*host, hosting).ok);
    client = &MakeRunner();
    ASSERT_TRUE(Start(*client, Args(StartMode::Client)).ok);

    const auto expectFailure = [&](StartArgs args, ShutdownReason reason) {
        Runner& runner = MakeRunner();
        const StartResult result = Start(runner, std::move(args));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, reason) << NameOf(result.reason);
        EXPECT_THAT(RecorderOf(runner).shutdowns, ElementsAre(reason));
    };
    expectFailure(Args(StartMode::Client), ShutdownReason::GameIsFull);
    expectFailure(Args(StartMode::Client, "Nowhere"), ShutdownReason::GameNotFound);
    expectFailure(Args(StartMode::Host), ShutdownReason::GameIdAlreadyExists);
    StartArgs otherBuild = Args(StartMode::Client);
    otherBuild.appSettings.m_appVersion = "other";
    expectFailure(otherBuild, ShutdownReason::IncompatibleConfiguration);
    StartArgs noLobby = Args(StartMode::Client);
    noLobby.appSettings.m_port = 9;  // Nobody answers there.
    expectFailure(noLobby, ShutdownReason::ConnectionTimeout);
}

TEST_F(ShutdownReasons, AHostThatQuitsOrVanishesEndsTheSessionForItsClients) {
    StartPair();
    Runner& second = MakeRunner();
    ASSERT_TRUE(Start(second, Args(StartMode::Client)).ok);
    (void)host->Shutdown();
    Run(1);
    EXPECT_THAT(RecorderOf(*client).shutdowns, ElementsAre(ShutdownReason::DisconnectedByPluginLogic));
    EXPECT_FALSE(client->IsRunning());

    Runner& other = MakeRunner();
    ASSERT_TRUE(Start(other, Args(StartMode::Host, "Other")).ok);
    Runner& guest = MakeRunner();
    ASSERT_TRUE(Start(guest, Args(StartMode::Client, "Other")).ok);
    RunnerInternals::Vanish(other);
    Run(30, 0.1);
    EXPECT_THAT(RecorderOf(guest).shutdowns, ElementsAre(ShutdownReason::ConnectionTimeout));
    // Its room is gone from the lobby too.
    Runner& late = MakeRunner();
    EXPECT_EQ(Start(late, Args(StartMode::Client, "Other")).reason, ShutdownReason::GameNotFound);
}

TEST_F(Sessions, TheWatchdogGapGrowsWhileNoStateComes) {
    StartPair();
    Run(1);
    EXPECT_LE(client->CurrentTick() - client->LatestServerTick(), 20);
    RunnerInternals::Vanish(*host);
    Run(5, 0.1);
    // The client ticks on without state.
    EXPECT_GE(client->CurrentTick() - client->LatestServerTick(), 140);
}

}  // namespace
}  // namespace engine::net
