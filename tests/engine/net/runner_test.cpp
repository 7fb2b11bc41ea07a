#include "engine/net/runner.h"

#include <limits>

#include "engine/content/content.h"
#include "engine/net/internal/input_codec.h"
#include "engine/net/internal/runner_core.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_object.h"
#include "engine/net/network_stats_overlay.h"
#include "engine/net/network_transform.h"
#include "engine/net/object_provider.h"
#include "half_open_requests.h"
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

/// Keeps idle copies beside the scene's own objects, as a pool does: those named "Kept".
class KeepingProvider : public Component, public INetworkObjectProvider {
    DECLARE_TYPE(KeepingProvider, Component, INetworkObjectProvider);

public:
    NetworkObject* AcquireInstance(Runner& /*runner*/, const NetworkObject& source, Vec3 position,
                                   Quat rotation) override {
        return &Instantiate(source, position, rotation);
    }
    void ReleaseInstance(Runner& /*runner*/, NetworkObject& instance) override { Destroy(instance.Owner()); }
    bool IsKeptInstance(const NetworkObject& object) const override { return object.Owner().Name() == "Kept"; }
};
DESCRIBE_TYPE(KeepingProvider) {}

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

    /// The target of `DefineHitboxTarget`, spawned by the host for its own player, going three metres a second
    /// along x.
    NetMover* SpawnHitboxTarget() {
        const NetworkObject& target = *Content::Load<NetworkObject>("test/net/target");
        NetMover* mover = host->Spawn(*target.Owner().GetComponent<NetMover>(), {}, {}, host->LocalPlayer());
        RecorderOf(*host).step = 0.1f;
        return mover;
    }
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

TEST_F(Sessions, ABehaviourThatTicksBeforeATransformMovesItForGood) {
    // The mover comes first on its object, so it moves the object before the transform's own hooks run.
    Content::Define("test/net/mover", R"({ "name": "Mover", "NetworkObject": {}, "NetMover": {},
        "NetworkTransform": {} })");
    StartPair();
    NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
    Run(2);
    ASSERT_GT(mover->Steps.Get(), 30);
    const NetworkTransform& transform = *mover->Owner().GetComponent<NetworkTransform>();
    EXPECT_NEAR(transform.Position.Get().x, mover->Position.Get().x, 1e-3f);
    const auto* predicted = FindOn<NetMover>(*client, mover->Id().object);
    ASSERT_NE(predicted, nullptr);
    EXPECT_NEAR(predicted->Owner().GetComponent<NetworkTransform>()->Position.Get().x, predicted->Position.Get().x,
                1e-3f);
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
    const auto call = [&](const detail::RpcBase& rpc, Tick tick, Word argument) {
        return detail::Encode(detail::CallToHostMessage{
            probe->Id(), static_cast<std::uint16_t>(rpc.Index()), PlayerRef::None(), tick, {argument}});
    };
    RunnerInternals::SendRaw(*client, call(remote->RpcFromOwner, 1, 7), detail::Channel::Reliable);
    Run(1);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_EQ(host->Statistics().refusedCalls, 1U);
    // A call that anyone may make runs, at a tick that has been, whatever tick the sender names: one past a tick's
    // range, as these are on the wire, is one to come, taken as the host's own.
    const Tick before = host->CurrentTick();
    for (const Tick named : {std::numeric_limits<Tick>::min(), Tick{-1}}) {
        RunnerInternals::SendRaw(*client, call(remote->RpcToHost, named, 8), detail::Channel::Reliable);
    }
    Run(1);
    ASSERT_EQ(probe->received.size(), 2U);
    for (const NetProbe::Received& each : probe->received) {
        EXPECT_EQ(each.source, client->LocalPlayer());
        EXPECT_GE(each.tick, before);
        EXPECT_LE(each.tick, host->CurrentTick());
    }
    EXPECT_TRUE(host->IsRunning());
    EXPECT_TRUE(client->IsRunning());
}

TEST_F(Sessions, TheViewThatAClientClaimsIsHeldToTheTicksTheHostHasAndStillKeeps) {
    StartPair();
    Run(2);
    // Just past a tick, so that the short frames below fit before the next.
    for (const Tick last = host->CurrentTick(); host->CurrentTick() == last;) Run(0.001, 0.001);
    const Tick now = host->CurrentTick();
    const Tick oldest = now - host->Config().m_lagCompensationTicks + 1;
    struct Claim {
        const char* name;
        Tick from, to;
        Tick expectedFrom, expectedTo;
    };
    // Each claim goes in an input a little ahead, where the host has none of the client's own yet.
    const std::vector<Claim> claims = {
        {"ticks to come", now + 1000, now + 2000, now, now},
        {"ticks long gone", oldest - 500, oldest - 400, oldest, oldest},
        {"an end before its start", now - 2, now - 5, now - 2, now - 2},
        {"the far end of the numbers", std::numeric_limits<Tick>::min(), std::numeric_limits<Tick>::max(), oldest, now},
    };
    std::vector<InputRecord> forged(claims.size());
    for (std::size_t i = 0; i < claims.size(); ++i) {
        forged[i].tick = now + 20 + static_cast<Tick>(i);
        forged[i].viewFrom = claims[i].from;
        forged[i].viewTo = claims[i].to;
    }
    detail::ByteWriter message;
    Write(message, detail::InputsMessage{0, forged});
    RunnerInternals::SendRaw(*client, message.Data(), detail::Channel::Unreliable);
    Run(0.02, 0.001);  // Frames too short for a tick: the host reads it at the tick it is at.
    ASSERT_EQ(host->CurrentTick(), now) << "the check below counts on the host's tick";

    const detail::ClientConnection& connection = RunnerInternals::Core(*host).clients.front();
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const auto kept = connection.inputs.find(forged[i].tick);
        ASSERT_NE(kept, connection.inputs.end()) << claims[i].name;
        EXPECT_EQ(kept->second.viewFrom, claims[i].expectedFrom) << claims[i].name;
        EXPECT_EQ(kept->second.viewTo, claims[i].expectedTo) << claims[i].name;
    }
}

TEST_F(Sessions, MalformedMessagesAreDroppedCountedAndTheSessionGoesOn) {
    StartPair();
    const std::vector<std::vector<std::uint8_t>> hostile = {
        {},                                                     // nothing
        {static_cast<std::uint8_t>(detail::MessageType::Rpc)},  // truncated
        {static_cast<std::uint8_t>(detail::MessageType::Inputs), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        detail::Encode(detail::WelcomeMessage{PlayerRef{2}, 1}),  // not the client's to send
        {0xEE, 1, 2, 3},                                          // no such message
    };
    for (const auto& bytes : hostile) RunnerInternals::SendRaw(*client, bytes, detail::Channel::Reliable);
    const std::vector<std::uint8_t> oversized(64 * 1024 - 1, 0);
    RunnerInternals::SendRaw(*client, detail::Encode(detail::DataMessage{detail::MessageType::ReliableData, oversized}),
                             detail::Channel::Reliable);
    // A burst of calls to objects that do not exist, as many as a fair client's that went while on their way would
    // hardly ever be.
    for (std::uint32_t i = 0; i < 500; ++i) {
        const detail::CallToHostMessage call{{NetworkId{900000 + i}, 0}, 1, PlayerRef::None(), 1, {}};
        RunnerInternals::SendRaw(*client, detail::Encode(call), detail::Channel::Unreliable);
    }
    Run(2);
    EXPECT_GE(host->Statistics().malformedMessages, 6U);
    EXPECT_GT(host->Statistics().Refused(RefusalReason::UnknownTarget), 0U);
    EXPECT_EQ(host->Statistics().Refused(RefusalReason::BadData), 1U);
    EXPECT_THAT(FormatNetworkStatistics(host), testing::HasSubstr("1 BadData"));
    EXPECT_EQ(host->Statistics().playersLetGo, 0U);
    EXPECT_TRUE(host->IsRunning());
    EXPECT_TRUE(client->IsRunning());
    EXPECT_TRUE(RecorderOf(*host).reliableData.empty());
    EXPECT_TRUE(client->SendReliableDataToServer(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(client->SendReliableDataToServer(std::vector<std::uint8_t>(20000)));
    Run(1);
    EXPECT_THAT(RecorderOf(*host).reliableData, ElementsAre(ElementsAre(1, 2, 3)));
}

TEST_F(Sessions, WhatTheGameRefusesOfAClientCountsTowardLettingItGoWithoutALineOfTheRunners) {
    StartPair();
    Run(0.5);
    std::vector<std::string> lines;
    const LogListener log([&](LogLevel, std::string_view line) {
        if (line.find("Refused") != std::string_view::npos || line.find("go:") != std::string_view::npos) {
            lines.emplace_back(line);
        }
    });
    // Fewer a second than are forgiven, for long: the client stays.
    for (int step = 0; step < 40; ++step) {
        for (int i = 0; i < 10; ++i) host->CountRefusal(client->LocalPlayer(), RefusalReason::BadData);
        Run(0.25);
    }
    EXPECT_TRUE(client->IsRunning());
    EXPECT_EQ(host->Statistics().Refused(RefusalReason::BadData), 400U);
    EXPECT_TRUE(lines.empty()) << "the game logs what it refuses";

    for (int frame = 0; frame < 60 && client->IsRunning(); ++frame) {
        for (int i = 0; i < 100; ++i) host->CountRefusal(client->LocalPlayer(), RefusalReason::BadData);
        Run(1.0 / 60);
    }
    Run(1);
    EXPECT_FALSE(client->IsRunning());
    EXPECT_THAT(RecorderOf(*client).shutdowns, ElementsAre(ShutdownReason::DisconnectedByPluginLogic));
    EXPECT_EQ(host->Statistics().playersLetGo, 1U);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_THAT(lines[0], testing::HasSubstr("Let player 2 go"));
    host->CountRefusal(client->LocalPlayer(), RefusalReason::BadData);  // Of a player who has gone: nothing.
    client->CountRefusal(host->LocalPlayer(), RefusalReason::BadData);  // Nor on a client.
}

TEST_F(Sessions, AClientThatFloodsTheHostWithForgedCallsIsLetGoAndTheLogStaysShort) {
    StartPair();
    Runner& fair = MakeRunner();
    ASSERT_TRUE(Start(fair, Args(StartMode::Client)).ok);
    NetProbe* probe = host->Spawn(ProbeTemplate(), {}, {}, fair.LocalPlayer());
    Run(1);
    std::vector<std::string> refusals;
    const LogListener log([&](LogLevel, std::string_view line) {
        if (line.find("Refused") != std::string_view::npos || line.find("go:") != std::string_view::npos) {
            refusals.emplace_back(line);
        }
    });
    // Calls that only the fair player's own client may make, forged by the other, 300 a frame for a second.
    const std::vector<std::uint8_t> forged = detail::Encode(detail::CallToHostMessage{
        probe->Id(), static_cast<std::uint16_t>(probe->RpcFromOwner.Index()), PlayerRef::None(), 1, {7}});
    for (int frame = 0; frame < 60 && client->IsRunning(); ++frame) {
        for (int i = 0; i < 300; ++i) RunnerInternals::SendRaw(*client, forged, detail::Channel::Unreliable);
        Run(1.0 / 60);
    }
    Run(2);
    EXPECT_FALSE(client->IsRunning());
    EXPECT_THAT(RecorderOf(*client).shutdowns, ElementsAre(ShutdownReason::DisconnectedByPluginLogic));
    const NetStatistics& statistics = host->Statistics();
    EXPECT_EQ(statistics.playersLetGo, 1U);
    EXPECT_GT(statistics.Refused(RefusalReason::NotASource), detail::kRefusalAllowance);
    EXPECT_LT(statistics.Refused(RefusalReason::NotASource), 4000U) << "let go within a few frames of the allowance";
    EXPECT_TRUE(probe->received.empty());
    // A line for the first, one for the rest of that second, and the one that lets the player go, which says why.
    ASSERT_LE(refusals.size(), 3U);
    EXPECT_THAT(refusals.back(), testing::HasSubstr("Let player 2 go"));
    EXPECT_THAT(refusals.back(), testing::HasSubstr("NotASource"));
    // The session goes on for everyone else.
    EXPECT_TRUE(host->IsRunning());
    EXPECT_TRUE(fair.IsRunning());
    EXPECT_THAT(host->ActivePlayers(), ElementsAre(host->LocalPlayer(), fair.LocalPlayer()));
    FindOn<NetProbe>(fair, probe->Id().object)->RpcFromOwner(8);
    Run(1);
    ASSERT_EQ(probe->received.size(), 1U);
    EXPECT_EQ(probe->received[0].source, fair.LocalPlayer());
}

TEST_F(Sessions, ADespawnedObjectShowsItsFinalStateInItsHookOnEveryPeer) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    Run(1);
    ASSERT_NE(FindOn<NetProbe>(*client, probe->Id().object), nullptr);
    const NetworkId id = probe->Id().object;
    host->Despawn(probe->NetObject());
    const std::int32_t final = probe->counterAtDespawn;
    EXPECT_TRUE(probe->despawnedWithState);
    Run(1);
    EXPECT_EQ(client->FindObject(id), nullptr);
    EXPECT_THAT(*NetProbe::FinalCounters, ElementsAre(final, final));
}

TEST_F(Sessions, InstancesThatTheProviderKeepsAreNoSceneObjects) {
    host = &MakeRunner();
    host->Owner().AddComponent<KeepingProvider>();
    Object& scene = Object::Create("Pooled scene");
    host->SetSceneRoot(scene);
    const auto& placed = Spawn<NetworkObject>(R"({ "name": "Placed", "NetworkObject": {}, "NetProbe": {} })", &scene);
    const auto& kept = Spawn<NetworkObject>(R"({ "name": "Kept", "NetworkObject": {}, "NetProbe": {} })", &scene);
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    EXPECT_TRUE(placed.IsSceneObject() && placed.IsSpawned());
    EXPECT_FALSE(kept.IsSpawned());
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

TEST_F(ShutdownReasons, EveryClientHearsAHostBehindALossyRelayQuit) {
    host = &MakeRunner();
    host->SimulateNetwork({.latencyMs = 100, .jitterMs = 20, .loss = 0.05f, .seed = 4});
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    std::vector<Runner*> guests;
    for (int i = 0; i < 5; ++i) {
        guests.push_back(&MakeRunner());
        ASSERT_TRUE(Start(*guests.back(), Args(StartMode::Client)).ok);
    }
    Run(1);
    // The host's game quits: the runner ends with it, and so does the relay that its process keeps.
    std::erase(runners, host);
    DestroyImmediate(host->Owner());
    Run(1);
    for (Runner* guest : guests) {
        EXPECT_THAT(RecorderOf(*guest).shutdowns, ElementsAre(ShutdownReason::DisconnectedByPluginLogic));
    }
}

TEST_F(Sessions, TheRatesPerSecondAreThoseOfTheLastSecondOfThisRunnersSession) {
    StartPair();
    ASSERT_NE(host->Spawn(ProbeTemplate()), nullptr);
    Run(3);
    const NetStatistics first = host->Statistics();
    EXPECT_GT(first.upBytesPerSecond, 0);
    EXPECT_GT(first.downBytesPerSecond, 0);
    // On loopback what one sends in a second, the other receives.
    EXPECT_NEAR(client->Statistics().downBytesPerSecond, first.upBytesPerSecond, first.upBytesPerSecond * 0.2);
    EXPECT_NEAR(client->Statistics().upBytesPerSecond, first.downBytesPerSecond, first.downBytesPerSecond * 0.2);

    // The same runner hosts again, on a new transport whose counts start from nothing.
    (void)host->Shutdown();
    Run(1);
    ASSERT_TRUE(Start(*host, Args(StartMode::Host, "Again")).ok);
    Runner& guest = MakeRunner();
    ASSERT_TRUE(Start(guest, Args(StartMode::Client, "Again")).ok);
    ASSERT_NE(host->Spawn(ProbeTemplate()), nullptr);
    for (int second = 0; second < 3; ++second) {
        Run(1);
        const NetStatistics again = host->Statistics();
        EXPECT_GT(again.upBytesPerSecond, 0) << second;
        EXPECT_LT(again.upBytesPerSecond, first.upBytesPerSecond * 3) << second;
        EXPECT_LT(again.downBytesPerSecond, first.downBytesPerSecond * 3) << second;
    }
}

TEST_F(Sessions, TheStatisticsTellWhichMessagesAndObjectsTheBytesWentTo) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    ASSERT_NE(host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer()), nullptr);
    Run(1);
    FindOn<NetProbe>(*client, probe->Id().object)->RpcToHost(7);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(client->SendReliableDataToServer(bytes));
    ASSERT_TRUE(client->SendUnreliableDataToServer(bytes));
    ASSERT_TRUE(client->SendUnreliableDataToServer(bytes, true));
    ASSERT_TRUE(client->SendUnreliableDataToServer(bytes, true));
    Run(1);

    const NetStatistics& up = client->Statistics();
    const NetStatistics& down = host->Statistics();
    EXPECT_EQ(down.Received(TrafficKind::Calls).messages, 1U);
    EXPECT_EQ(down.Received(TrafficKind::ReliableData).messages, 1U);
    EXPECT_EQ(down.Received(TrafficKind::UnreliableData).messages, 1U);
    EXPECT_EQ(down.Received(TrafficKind::Voice).messages, 2U);
    // A message counts as sealed: the type, the data and the envelope of 21 bytes.
    EXPECT_EQ(down.Received(TrafficKind::Voice).bytes, 2U * (1 + 3 + 21));
    EXPECT_EQ(up.Sent(TrafficKind::Voice).bytes, down.Received(TrafficKind::Voice).bytes);
    EXPECT_GT(up.Sent(TrafficKind::Inputs).messages, 50U);
    EXPECT_GT(up.Sent(TrafficKind::Session).messages, 0U);
    EXPECT_LE(down.Received(TrafficKind::Inputs).bytes, up.Sent(TrafficKind::Inputs).bytes);
    EXPECT_GT(down.Received(TrafficKind::Inputs).bytes, up.Sent(TrafficKind::Inputs).bytes * 9 / 10);
    std::uint64_t counted = 0;
    for (const TrafficCount& kind : up.sentByKind) counted += kind.bytes;
    EXPECT_LT(counted, up.bytesSent);  // The transport's headers and acknowledgements are no message's.

    // Every byte of the host's snapshots is either an object's entry or the rest of a snapshot.
    const std::vector<ObjectTraffic> objects = host->SnapshotTrafficByObject();
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_THAT(objects, testing::UnorderedElementsAre(Field(&ObjectTraffic::name, "Probe"),
                                                       Field(&ObjectTraffic::name, "Mover")));
    std::uint64_t entries = down.snapshotHeaderBytes;
    for (const ObjectTraffic& object : objects) {
        EXPECT_GT(object.entries, 20U) << object.name;
        entries += object.bytes;
    }
    const TrafficCount& snapshots = down.Sent(TrafficKind::Snapshots);
    EXPECT_EQ(entries + snapshots.messages * 21, snapshots.bytes);
    EXPECT_LE(client->Statistics().Received(TrafficKind::Snapshots).bytes, snapshots.bytes);
    EXPECT_TRUE(client->SnapshotTrafficByObject().empty());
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

namespace engine::net {
namespace {

/// A mover with a box hitbox of the given half size, and a configuration that lets it be spawned.
void DefineHitboxTarget(std::string_view halfSize) {
    const std::string extents = std::string(halfSize) + ", " + std::string(halfSize) + ", " + std::string(halfSize);
    Content::Define("test/net/target", R"({ "name": "Target", "NetworkObject": {}, "NetworkTransform": {},
        "NetMover": {}, "HitboxRoot": {}, "children": [{ "name": "Box", "Hitbox": { "m_shape": "Box",
        "m_boxExtents": [)" + extents + "] } }] }");
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/net/probe", "@test/net/mover", "@test/net/target"] })");
}

TEST_F(Sessions, InputsKeepTheirTicksWhenTheClientsClockJumps) {
    StartPair();
    NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
    Run(2);
    // The client's idea of the host's clock jumps more than a second ahead, and back at the next snapshot.
    RunnerInternals::Core(*client).serverTickOffset += 45;
    Run(2);
    EXPECT_EQ(mover->mislabelledInputs, 0);
    ASSERT_FALSE(mover->inputTicks.empty());
    EXPECT_GE(mover->inputTicks.back(), host->CurrentTick() - 1);
}

TEST_F(Sessions, AClientSendsItsInputOnceATickWhateverItsFrameRate) {
    StartPair();
    host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
    Run(2, 1.0 / 90);
    const std::uint64_t before = client->Statistics().datagramsSent;
    Run(2, 1.0 / 90);  // A headset's frame rate, three frames a tick.
    // Sixty ticks' inputs, and now and then a word of the transport's own.
    EXPECT_LE(client->Statistics().datagramsSent - before, 70U);
}

TEST_F(Sessions, SnapshotsThatArriveTogetherAreResimulatedOnceFromTheNewest) {
    host = &MakeRunner();
    host->SimulateNetwork({.latencyMs = 150});
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    client = &MakeRunner();
    ASSERT_TRUE(Start(*client, Args(StartMode::Client)).ok);
    host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
    Run(3);
    // The host runs on while the client's frame is held back, so that several snapshots wait for it.
    for (int frame = 0; frame < 6; ++frame) {
        clock.Advance(34);
        lobby->Service();
        host->Update();
    }
    const Tick newestBefore = client->LatestServerTick();
    const std::uint64_t resimulatedBefore = client->Statistics().resimulatedTicks;
    client->Update();
    ASSERT_GE(client->LatestServerTick() - newestBefore, 3);
    EXPECT_GT(client->Statistics().resimulatedTicks, resimulatedBefore);
    EXPECT_LE(client->Statistics().resimulatedTicks - resimulatedBefore,
              static_cast<std::uint64_t>(client->CurrentTick() - client->LatestServerTick()));
}

TEST_F(Sessions, AConnectionThatNeverAsksToJoinIsLetGoWithinSeconds) {
    StartPair();
    detail::RunnerCore& core = RunnerInternals::Core(*host);
    const std::unique_ptr<detail::Transport> stranger = detail::Transport::Create(clock, {});
    ASSERT_TRUE(stranger->Open());
    ASSERT_NE(stranger->Connect(core.transport->LocalAddress(), core.keys.publicKey), 0U);
    std::optional<std::uint64_t> connected, dropped;
    std::vector<detail::TransportEvent> events;
    for (int frame = 0; frame < 60 * 20 && !dropped; ++frame) {
        Run(1.0 / 60);
        events.clear();
        stranger->Service(events);
        for (const detail::TransportEvent& event : events) {
            if (event.kind == detail::TransportEvent::Kind::Connected) connected = clock.Milliseconds();
            if (event.kind == detail::TransportEvent::Kind::Disconnected) dropped = clock.Milliseconds();
        }
    }
    ASSERT_TRUE(connected && dropped);
    // A player's join comes with the handshake's last word: a few seconds are more than any needs.
    EXPECT_LT(*dropped - *connected, 4000U);
    EXPECT_EQ(core.clients.size(), 1U);
    EXPECT_TRUE(client->IsRunning());
}

TEST_F(Sessions, AFloodOfSpawnsStopsWhereClientsStillTakeTheSnapshots) {
    StartPair();
    const ExpectedErrors expected({"as many as a snapshot may carry"});
    int spawned = 0;
    while (spawned < 5000 && host->Spawn(ProbeTemplate())) ++spawned;
    EXPECT_LT(spawned, 5000);
    EXPECT_FALSE(host->Spawn(ProbeTemplate()));
    EXPECT_EQ(host->Statistics().refusedSpawns, 2U);
    Run(1);
    EXPECT_EQ(client->Objects().size(), host->Objects().size());
    EXPECT_EQ(client->Statistics().malformedMessages, 0U);
    // Room is made as objects go.
    host->Despawn(*host->Objects().front());
    Run(3);
    EXPECT_TRUE(host->Spawn(ProbeTemplate()));
}

TEST_F(Sessions, AnObjectOfMoreStateThanASnapshotCarriesIsNotSpawned) {
    Content::Define("test/net/bulk", R"({ "name": "Bulk", "NetworkObject": {}, "NetBulk": {} })");
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/net/probe", "@test/net/mover", "@test/net/bulk"] })");
    StartPair();
    const ExpectedErrors expected({"more than a snapshot may carry"});
    EXPECT_FALSE(host->Spawn(*Content::Load<NetworkObject>("test/net/bulk")));
    EXPECT_EQ(host->Statistics().refusedSpawns, 1U);
    NetProbe* probe = host->Spawn(ProbeTemplate());
    Run(1);
    EXPECT_EQ(host->Objects().size(), 1U);
    EXPECT_NE(FindOn<NetProbe>(*client, probe->Id().object), nullptr);
    EXPECT_EQ(client->Statistics().malformedMessages, 0U);
}

TEST_F(Sessions, ALocalWriteLastsOnlyUntilTheNextSnapshot) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    probe->counting = false;
    Run(1);
    NetProbe* remote = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(remote, nullptr);
    remote->Counter = 1000;
    EXPECT_EQ(remote->Counter.Get(), 1000);
    Run(0.2);
    EXPECT_EQ(remote->Counter.Get(), probe->Counter.Get());
}

TEST_F(Sessions, ACallToAnObjectSpawnedInTheSameTickArrivesAfterIt) {
    StartPair();
    NetProbe* probe = host->Spawn(ProbeTemplate());
    probe->RpcToAll(5);
    Run(1);
    NetProbe* remote = FindOn<NetProbe>(*client, probe->Id().object);
    ASSERT_NE(remote, nullptr);
    ASSERT_EQ(remote->received.size(), 1U);
    EXPECT_EQ(remote->received[0].sequence, 5);
}

TEST_F(Sessions, WhatAClientWatchesIsBlendedBetweenTwoSnapshotsInThePast) {
    StartPair();
    NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, host->LocalPlayer());
    RecorderOf(*host).step = 0.03f;  // A metre a second.
    Run(2);
    NetMover* watched = FindOn<NetMover>(*client, mover->Id().object);
    ASSERT_NE(watched, nullptr);
    Vec3 from{}, to{};
    float alpha = -1;
    Tick fromTick = 0, toTick = 0;
    ASSERT_TRUE(watched->Position.TryGetInterpolation(from, to, alpha, &fromTick, &toTick));
    EXPECT_LT(fromTick, toTick);
    EXPECT_LE(toTick, client->LatestServerTick());
    EXPECT_GE(alpha, 0);
    EXPECT_LE(alpha, 1);
    EXPECT_NEAR(to.x - from.x, 0.03f * static_cast<float>(toTick - fromTick), 1e-3f);
    const float shown = watched->Position.Interpolated().x;
    EXPECT_GE(shown, from.x);
    EXPECT_LE(shown, to.x);
    EXPECT_LT(shown, mover->Position.Get().x);  // Behind the host, as the remote view is.
    // Where it is shown, the object itself stands too.
    EXPECT_NEAR(watched->Owner().Position().x, shown, 1e-3f);
}

TEST_F(Sessions, AHitboxIsFoundWhereThePlayerSawIt) {
    DefineHitboxTarget("0.5");
    StartPair();
    NetMover* mover = SpawnHitboxTarget();
    Run(2);
    // The host asks for the client: the client's input says which ticks it was looking at.
    std::vector<LagCompensatedHit> hits;
    int found = 0;
    float pastX = 0;
    struct Question {
        Runner* host;
        PlayerRef player;
        NetMover* mover;
        std::vector<LagCompensatedHit>* hits;
        int* found;
        float* pastX;
    } question{host, client->LocalPlayer(), mover, &hits, &found, &pastX};
    host->LagCompensation().OnBeforeHitboxRegistration.Subscribe(&listener, [q = &question] {
        if (!q->host->GetInput(q->player) || *q->found > 0) return;
        const Hitbox& box = *q->mover->Owner().GetComponentInChildren<Hitbox>();
        Vec3 position{};
        Quat rotation{};
        if (!q->host->LagCompensation().PositionRotation(box, q->player, position, rotation)) return;
        *q->pastX = position.x;
        *q->found =
            q->host->LagCompensation().RaycastAll(position + Vec3(0, 0, -5), Vec3(0, 0, 1), 10, q->player, *q->hits);
    });
    Run(0.5);
    ASSERT_EQ(found, 1);
    EXPECT_EQ(hits[0].type, HitType::Hitbox);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_LT(pastX, mover->Position.Get().x - 0.1f);  // In the past.
    // Where the host has it now, a ray at the past position misses once it has moved on by more than the box.
    hits.clear();
    EXPECT_EQ(
        host->LagCompensation().RaycastAll(Vec3(pastX - 1.2f, 0, -5), Vec3(0, 0, 1), 10, host->LocalPlayer(), hits), 0);
    // An overlap gives a point where the boxes meet.
    hits.clear();
    const Hitbox& box = *mover->Owner().GetComponentInChildren<Hitbox>();
    EXPECT_EQ(host->LagCompensation().OverlapBox(box.Position() + Vec3(0.9f, 0, 0), Vec3(0.5f), Quat(1, 0, 0, 0),
                                                 host->LocalPlayer(), hits),
              1);
}

TEST_F(Sessions, OnAClientAHitboxIsFoundWhereTheClientShowsIt) {
    DefineHitboxTarget("0.1");
    StartPair();
    NetMover* mover = SpawnHitboxTarget();
    Run(2);
    NetMover* watched = FindOn<NetMover>(*client, mover->Id().object);
    ASSERT_NE(watched, nullptr);
    const Hitbox& box = *watched->Owner().GetComponentInChildren<Hitbox>();
    // The client's own player aims where its picture has the box, which stands behind where the host has it.
    const Vec3 shown = box.Position();
    ASSERT_LT(shown.x, mover->Position.Get().x - 0.2f);
    Vec3 position{};
    Quat rotation{};
    ASSERT_TRUE(client->LagCompensation().PositionRotation(box, client->LocalPlayer(), position, rotation,
                                                           HitOptions::SubtickAccuracy));
    EXPECT_LT(Distance(position, shown), 1e-4f);
    std::vector<LagCompensatedHit> hits;
    EXPECT_EQ(client->LagCompensation().RaycastAll(shown + Vec3(0, 0, -5), Vec3(0, 0, 1), 10, client->LocalPlayer(),
                                                   hits, LayerMask::Everything(), HitOptions::SubtickAccuracy),
              1);
    EXPECT_EQ(client->LagCompensation().OverlapBox(shown + Vec3(0.15f, 0, 0), Vec3(0.1f), Quat(1, 0, 0, 0),
                                                   client->LocalPlayer(), hits),
              1);
    // A box that is off is found nowhere.
    watched->Owner().GetComponent<HitboxRoot>()->SetHitboxActive(false);
    EXPECT_FALSE(client->LagCompensation().PositionRotation(box, client->LocalPlayer(), position, rotation));
}

TEST_F(Sessions, SnapshotsFollowTheSendRateOnTicksThatSpreadTheClientsOut) {
    host = &MakeRunner();
    struct Cadence {
        std::int32_t rate;
        int sentIn30Ticks;
        int longestGap;
    };
    // The default is every other tick; a rate that does not divide the tick rate mixes the gaps.
    for (const Cadence cadence : {Cadence{15, 15, 2}, Cadence{20, 20, 2}, Cadence{10, 10, 3}, Cadence{30, 30, 1},
                                  Cadence{90, 30, 1}, Cadence{0, 1, 30}}) {
        auto& config = const_cast<NetworkConfig&>(host->Config());
        config.m_snapshotSendRate = cadence.rate;
        EXPECT_EQ(config.SnapshotGapTicks(), cadence.longestGap) << cadence.rate;
        const detail::RunnerCore& core = RunnerInternals::Core(*host);
        for (std::int32_t phase = 2; phase < 5; ++phase) {
            int sent = 0, gap = 0, longest = 0;
            for (Tick tick = 1; tick <= 300; ++tick) {
                const bool due = core.SnapshotDue(tick, phase);
                sent += due ? 1 : 0;
                gap = due ? 0 : gap + 1;
                longest = std::max(longest, gap + 1);
            }
            EXPECT_EQ(sent, cadence.sentIn30Ticks * 10) << cadence.rate << " " << phase;
            EXPECT_EQ(longest, cadence.longestGap) << cadence.rate << " " << phase;
        }
        if (cadence.rate == 15) {
            for (Tick tick = 1; tick <= 30; ++tick) EXPECT_NE(core.SnapshotDue(tick, 2), core.SnapshotDue(tick, 3));
        }
    }
    const_cast<NetworkConfig&>(host->Config()).m_snapshotSendRate = 15;

    // Two clients are sent the same 15 snapshots a second, each on ticks of its own.
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    Runner& first = MakeRunner();
    Runner& second = MakeRunner();
    ASSERT_TRUE(Start(first, Args(StartMode::Client)).ok);
    ASSERT_TRUE(Start(second, Args(StartMode::Client)).ok);
    ASSERT_NE(host->Spawn(ProbeTemplate()), nullptr);
    Run(1);
    const std::uint64_t before = host->Statistics().Sent(TrafficKind::Snapshots).messages;
    Run(2);
    EXPECT_NEAR(static_cast<double>(host->Statistics().Sent(TrafficKind::Snapshots).messages - before), 60, 2);
    std::vector<Tick> firstTicks, secondTicks;
    for (const detail::Snapshot& each : RunnerInternals::Core(first).received) firstTicks.push_back(each.tick);
    for (const detail::Snapshot& each : RunnerInternals::Core(second).received) secondTicks.push_back(each.tick);
    ASSERT_GT(firstTicks.size(), 20U);
    for (std::size_t i = 1; i < firstTicks.size(); ++i) EXPECT_EQ(firstTicks[i] - firstTicks[i - 1], 2);
    EXPECT_NE(firstTicks.back() % 2, secondTicks.back() % 2);
}

TEST_F(Sessions, AClientBehindASlowNetworkWatchesSmoothlyAtTheSnapshotCadence) {
    host = &MakeRunner();
    host->SimulateNetwork({.latencyMs = 100, .jitterMs = 10});
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    client = &MakeRunner();
    ASSERT_TRUE(Start(*client, Args(StartMode::Client)).ok);
    NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, host->LocalPlayer());
    RecorderOf(*host).step = 0.03f;  // A metre a second.
    Run(4);
    NetMover* watched = FindOn<NetMover>(*client, mover->Id().object);
    ASSERT_NE(watched, nullptr);
    int held = 0;
    float last = watched->Owner().Position().x, longestStep = 0, mostBehind = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Run(1.0 / 60);
        Tick from = 0, to = 0;
        float alpha = 0;
        client->RemoteView(from, to, alpha);
        held += from == to ? 1 : 0;
        const float shown = watched->Owner().Position().x;
        EXPECT_GE(shown, last - 1e-4f) << frame;
        longestStep = std::max(longestStep, shown - last);
        last = shown;
        mostBehind = std::max(mostBehind, static_cast<float>(host->CurrentTick()) -
                                              (static_cast<float>(from) + alpha * static_cast<float>(to - from)));
    }
    EXPECT_EQ(held, 0) << "the view never waits at the newest snapshot for the next";
    EXPECT_LT(longestStep, 0.03f) << "nor jumps: a frame moves it about half a tick's way";
    // Behind the host by the way from it, the gap between two snapshots and a little more, not by a margin for losses
    // that do not happen.
    EXPECT_LT(mostBehind, 10.0f);
    EXPECT_LT(client->CurrentTick() - host->CurrentTick(), 9);
}

TEST_F(Sessions, TheHostFindsAHitboxWhereAClientBehindASlowNetworkShowedIt) {
    DefineHitboxTarget("0.5");
    host = &MakeRunner();
    host->SimulateNetwork({.latencyMs = 100, .jitterMs = 10});
    ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
    client = &MakeRunner();
    ASSERT_TRUE(Start(*client, Args(StartMode::Client)).ok);
    NetMover* mover = SpawnHitboxTarget();
    Run(3);
    NetMover* watched = FindOn<NetMover>(*client, mover->Id().object);
    ASSERT_NE(watched, nullptr);

    // What the client showed, by the view that its next input tells the host.
    struct Shown {
        Tick from, to;
        float alpha, x;
    };
    std::vector<Shown> shown;
    struct Question {
        Runner* host;
        PlayerRef player;
        NetMover* mover;
        std::vector<std::pair<InputRecord, float>>* found;
    };
    // Copied as the host reads it: the host lets an input go once its tick has run.
    std::vector<std::pair<InputRecord, float>> found;
    const Question question{host, client->LocalPlayer(), mover, &found};
    host->LagCompensation().OnBeforeHitboxRegistration.Subscribe(&listener, [q = &question] {
        const InputRecord* input = q->host->GetInput(q->player);
        if (!input) return;
        Vec3 position{};
        Quat rotation{};
        const Hitbox& box = *q->mover->Owner().GetComponentInChildren<Hitbox>();
        if (q->host->LagCompensation().PositionRotation(box, q->player, position, rotation,
                                                        HitOptions::SubtickAccuracy)) {
            q->found->emplace_back(*input, position.x);
        }
    });
    for (int frame = 0; frame < 120; ++frame) {
        Run(1.0 / 60);
        Tick from = 0, to = 0;
        float alpha = 0;
        client->RemoteView(from, to, alpha);
        shown.push_back({from, to, alpha, watched->Owner().GetComponentInChildren<Hitbox>()->Position().x});
    }
    int matched = 0;
    for (const auto& [input, x] : found) {
        for (const Shown& each : shown) {
            if (each.from != input.viewFrom || each.to != input.viewTo || each.alpha != input.viewAlpha) continue;
            EXPECT_NEAR(x, each.x, 1e-3f) << "tick " << input.tick;
            ++matched;
            break;
        }
    }
    EXPECT_GT(matched, 40);
}

TEST_F(Sessions, EachInputGoesAFewTimesUntilTheHostHasItAndAllComeThroughLoss) {
    struct Network {
        const char* name;
        NetSimSettings settings;
        int copies;
        bool untilTooLate = false;  ///< Whether the loss is high enough for every datagram to carry each input.
        /// The fewest copies, where what a few seconds measure of the loss may fall short of it: 5 % lost counts on
        /// runs of five, 3 % on runs of four.
        int fewest = copies;
    };
    for (const Network& network :
         {Network{"a slow network", {.latencyMs = 100, .jitterMs = 20}, 3},
          Network{"a lossy one", {.latencyMs = 100, .jitterMs = 20, .loss = 0.05f, .seed = 5}, 5, false, 4},
          Network{"a very lossy one", {.latencyMs = 300, .jitterMs = 30, .loss = 0.25f, .seed = 7}, 3, true}}) {
        for (Runner* runner : runners) (void)runner->Shutdown();
        Run(0.5);
        host = &MakeRunner();
        host->SimulateNetwork(network.settings);
        ASSERT_TRUE(Start(*host, Args(StartMode::Host, network.name)).ok);
        client = &MakeRunner();
        ASSERT_TRUE(Start(*client, Args(StartMode::Client, network.name)).ok);
        NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
        Run(6);  // Long enough to have measured the loss.
        const std::size_t settled = mover->inputTicks.size();
        ASSERT_GT(settled, 0U);
        Run(10);
        const detail::RunnerCore& core = RunnerInternals::Core(*client);
        EXPECT_EQ(core.lossIsHigh, network.untilTooLate) << network.name;
        if (network.untilTooLate) {
            // A few copies, which lose one input in some thousands here, and then more while each can come in time:
            // as many as the ticks by which the client runs ahead of what reaches the host.
            const auto most = std::ranges::max(core.ownInputs, {}, &detail::OwnInput::sends).sends;
            EXPECT_EQ(core.InputCopies(), network.copies) << network.name;
            EXPECT_GT(most, network.copies) << network.name;
            EXPECT_LE(most, static_cast<int>(core.leadTicks - core.RoundTripTicks() / 2 + 2 * core.jitterTicks) + 2)
                << network.name;
        } else {
            EXPECT_GE(core.InputCopies(), network.fewest) << network.name;
            EXPECT_LE(core.InputCopies(), network.copies) << network.name;
            for (const detail::OwnInput& own : core.ownInputs) {
                EXPECT_LE(own.sends, network.copies) << network.name << " " << own.record.tick;
            }
            // Each datagram carries a few inputs, the first against one that the host has, not the whole round trip's.
            const TrafficCount& inputs = client->Statistics().Sent(TrafficKind::Inputs);
            EXPECT_LT(inputs.bytes / inputs.messages, 80U) << network.name;
        }
        for (std::size_t i = settled; i < mover->inputTicks.size(); ++i) {
            ASSERT_EQ(mover->inputTicks[i], mover->inputTicks[i - 1] + 1) << network.name << ": an input was lost";
        }
        EXPECT_EQ(host->Statistics().malformedMessages, 0U) << network.name;
    }
}

TEST_F(Sessions, APlayerJoinsThroughALossyNetworkWhileStrangersFloodTheHostWithRequestsOrKeyExchanges) {
    // From 59 addresses, straight to the host: requests copied from a player's, 50 a second, that never come back
    // with their cookies; or key exchanges, 10 a second, finished and followed by nothing. The player comes through a
    // second of latency with a quarter of its datagrams lost and a quarter twice, and so takes seconds to finish.
    for (const bool exchanges : {false, true}) {
        SCOPED_TRACE(exchanges ? "key exchanges" : "requests");
        for (Runner* runner : runners) (void)runner->Shutdown();
        Run(0.5);
        host = &MakeRunner();
        host->SimulateNetwork({.latencyMs = 1000, .jitterMs = 100, .loss = 0.25f, .duplicates = 0.25f, .seed = 4});
        ASSERT_TRUE(Start(*host, Args(StartMode::Host)).ok);
        const std::string address = RunnerInternals::Core(*host).transport->LocalAddress();
        HalfOpenRequests requests(59);
        UnfinishedHandshakes handshakes(59, true);
        int frame = 0;
        const auto flood = [&] {
            if (exchanges) {
                if (frame % 6 == 0) handshakes.Connect(address, 1);
                handshakes.Serve(clock.Milliseconds());
            } else {
                if (frame % 6 == 0) requests.Send(address, 5, detail::kConnectTag);
                requests.Receive();
            }
            ++frame;
            Run(1.0 / 60);
        };
        while (frame < 60 * 3) flood();
        Runner& late = MakeRunner();
        Task<StartResult> join = late.StartGame(Args(StartMode::Client));
        const std::uint64_t asked = clock.Milliseconds();
        while (frame < 60 * 70 && !join.IsDone()) flood();
        ASSERT_TRUE(join.IsDone());
        EXPECT_TRUE(join.Result().ok) << join.Result().message << " " << NameOf(join.Result().reason);
        // No longer than joins through that network take with no stranger about: from 6 to 32 s in 120 of them.
        EXPECT_LT(clock.Milliseconds() - asked, 33'000U);
        EXPECT_EQ(requests.accepted, 0);
        EXPECT_GT(exchanges ? handshakes.ended : static_cast<int>(requests.cookies[58].size()), 0);
        EXPECT_EQ(host->ActivePlayers().size(), 2U);
    }
}

TEST_F(Sessions, PlayersJoinThroughASlowLossyNetworkThatRepeatsDatagrams) {
    // A second of latency each way, and a quarter of the datagrams lost and a quarter sent twice.
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        for (Runner* runner : runners) (void)runner->Shutdown();
        Run(0.5);
        const std::string room = "Room " + std::to_string(seed);
        host = &MakeRunner();
        host->SimulateNetwork({.latencyMs = 1000, .jitterMs = 100, .loss = 0.25f, .duplicates = 0.25f, .seed = seed});
        ASSERT_TRUE(Start(*host, Args(StartMode::Host, room)).ok);
        for (int i = 0; i < 3; ++i) {
            Runner& guest = MakeRunner();
            const StartResult joined = Start(guest, Args(StartMode::Client, room));
            EXPECT_TRUE(joined.ok) << "seed " << seed << ", guest " << i << ": " << NameOf(joined.reason);
        }
        EXPECT_EQ(host->ActivePlayers().size(), 4U) << "seed " << seed;
    }
}

TEST_F(Sessions, InputsComeAgainWithinASecondOfAStalledHostResuming) {
    StartPair();
    NetMover* mover = host->Spawn(MoverTemplate(), {}, {}, client->LocalPlayer());
    Run(3);
    // The host's process is stopped for ten seconds; the client's goes on.
    for (int frame = 0; frame < 600; ++frame) {
        clock.Advance(17);
        lobby->Service();
        client->Update();
    }
    // What the player does from now on moves it fifty times as far as before.
    RecorderOf(*client).step = 0.5f;
    const float before = mover->Position.Get().x;
    Run(1);
    EXPECT_GT(mover->Position.Get().x - before, 0.5f * 20);
    EXPECT_EQ(mover->mislabelledInputs, 0);
    EXPECT_TRUE(client->IsRunning());
}
}  // namespace
}  // namespace engine::net
