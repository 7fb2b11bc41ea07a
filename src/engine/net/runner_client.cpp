#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/content.h"
#include "engine/net/internal/runner_core.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_object.h"
#include "engine/net/object_provider.h"
#include "engine/system/log.h"

// What a client does: it follows the host's clock a little ahead, predicts what it owns, applies each snapshot and
// simulates its own objects again from there, and shows what it only watches a little in the past.

namespace engine::net::detail {

namespace {

constexpr int kMaxTicksPerFrame = 8;
constexpr double kSnapTicks = 30;  ///< A clock further off than this jumps instead of drifting.
/// The measured loss of snapshots above which a few copies of each input are too few: the copies that the lead's
/// margin allows would lose one input in tens of thousands. Well above what one datagram lost in twenty measures.
constexpr double kHighLoss = 0.12;

ShutdownReason ReasonOf(const TransportEvent& event) {
    switch (event.cause) {
        case DisconnectCause::TimedOut: return ShutdownReason::ConnectionTimeout;
        case DisconnectCause::Refused: return ShutdownReason::ConnectionRefused;
        case DisconnectCause::Local: return ShutdownReason::Ok;
        case DisconnectCause::Closed: break;
    }
    if (event.code == 0 || event.code >= static_cast<std::uint32_t>(kShutdownReasonCount)) {
        return ShutdownReason::DisconnectedByPluginLogic;
    }
    return static_cast<ShutdownReason>(event.code);
}

/// Whether a call that `source` made may run here, by its rules: the host vouches for who made it.
bool MayHaveSent(const RpcBase& rpc, PlayerRef source, PlayerRef host, PlayerRef owner) {
    if (source == host && Has(rpc.Sources(), RpcSources::StateAuthority)) return true;
    if (source == owner) return Has(rpc.Sources(), RpcSources::InputAuthority);
    return source != host && Has(rpc.Sources(), RpcSources::Proxies);
}

}  // namespace

void RunnerCore::ClientReceive(const TransportEvent& event) {
    if (event.peer != server) return;
    if (event.kind == TransportEvent::Kind::Connected) {
        handshakeAtMs = Now();
        JoinMessage message{appSettings.m_appIdNetwork, appSettings.m_appVersion, Config().Fingerprint()};
        if (!ticket.empty() && joinerKeys) {
            message.ticket = ticket;
            message.proof = joinerKeys->Sign(ticket, hostKey);
        }
        ByteWriter join;
        Write(join, message);
        SendTo(server, Channel::Reliable, join);
        return;
    }
    if (event.kind == TransportEvent::Kind::Disconnected) {
        const ShutdownReason reason = ReasonOf(event);
        if (phase == Phase::Starting) {
            if (!joinFailure) joinFailure = reason;
        } else if (phase == Phase::Running) {
            ClientReceived();  // What came before the end, in the same batch, is still handled.
            End(reason, false);
        }
        return;
    }
    CountReceived(event.data);
    ByteReader in(event.data);
    MessageType type{};
    ReadType(in, type);
    const bool forPlayers = type == MessageType::Snapshot || type == MessageType::Rpc ||
                            type == MessageType::UnreliableData || type == MessageType::VoiceData;
    // The host's first word on the connection: its answer to the join, or its state, which it sends only to a player
    // that it took in, and which may come before a welcome that was lost on the way.
    if (!answeredAtMs &&
        (type == MessageType::Welcome || type == MessageType::Refuse || type == MessageType::Snapshot)) {
        answeredAtMs = Now();
    }
    if (forPlayers && !welcomed) {
        Refuse(server, RefusalReason::NotJoined);
        return;
    }
    switch (type) {
        case MessageType::Welcome: {
            WelcomeMessage welcome;
            if (welcomed) return Refuse(server, RefusalReason::NotJoined);
            if (!Read(in, welcome)) return Refuse(server, RefusalReason::BadJoin);
            welcomed = true;
            localPlayer = welcome.player;
            Notify([&](INetworkRunnerCallbacks& each) { each.OnSceneLoadStart(runner); });
            RegisterSceneObjects();
            Notify([&](INetworkRunnerCallbacks& each) { each.OnSceneLoadDone(runner); });
            return;
        }
        case MessageType::Refuse: {
            RefuseMessage refuse;
            if (!Read(in, refuse)) return Refuse(server, RefusalReason::BadJoin);
            joinFailure = refuse.reason;
            return;
        }
        case MessageType::Snapshot: {
            std::span<const std::uint8_t> bytes;
            if (!ReadSnapshot(in, bytes)) return Refuse(server, RefusalReason::BadSnapshot);
            ClientSnapshot(bytes);
            return;
        }
        case MessageType::Rpc: ClientCall(in, event.channel); return;
        case MessageType::UnreliableData:
        case MessageType::VoiceData: ReceiveUnreliableData(server, PlayerRef{1}, type, in); return;
        default: Refuse(server, RefusalReason::UnknownMessage); return;
    }
}

void RunnerCore::ClientSnapshot(std::span<const std::uint8_t> bytes) {
    Tick snapshotTick = 0, baselineTick = 0, trendTick = 0;
    if (!PeekSnapshot(bytes, snapshotTick, baselineTick, &trendTick)) {
        Refuse(server, RefusalReason::BadSnapshot);
        return;
    }
    if (snapshotTick <= appliedTick) return;  // Late, or a copy.
    const Snapshot* baseline = nullptr;
    const Snapshot* trend = nullptr;
    for (const Snapshot& old : received) {
        if (old.tick == baselineTick) baseline = &old;
        if (old.tick == trendTick) trend = &old;
    }
    // Made against one that this client no longer has; a newer one will follow.
    if ((baselineTick != 0 && !baseline) || (trendTick != 0 && !trend)) return;
    SnapshotLimits limits;
    limits.templateCount = static_cast<std::int32_t>(Config().m_templates.size());
    Snapshot snapshot;
    if (!DecodeSnapshot(bytes, baseline, limits, snapshot, trend) || snapshot.tick != snapshotTick) {
        Refuse(server, RefusalReason::BadSnapshot);
        return;
    }
    received.push_back(std::move(snapshot));
    while (received.size() > static_cast<std::size_t>(kSnapshotHistory)) received.pop_front();
    const Tick previous = appliedTick;
    appliedTick = snapshotTick;
    latestServerTick = snapshotTick;
    ApplySnapshot(received.back());
    UpdateTimeSync(snapshotTick);
    if (previous > 0) resimulationDue = true;
}

void RunnerCore::ClientReceived() {
    // Several snapshots can come in one frame; only the newest is simulated on from.
    if (std::exchange(resimulationDue, false) && phase == Phase::Running) Resimulate(appliedTick);
    DeliverPendingCalls();
}

void RunnerCore::ApplySnapshot(const Snapshot& snapshot) {
    inputAck = std::max(inputAck, snapshot.inputAck);
    // The host's word on how early inputs come: it is heard once a snapshot, and corrected as fast at any cadence.
    const double wanted = 1.0 + 2.0 * jitterTicks + lossMargin;
    const double weight = std::min(0.1, 0.02 * SnapshotInterval());
    slackCorrection = std::clamp(slackCorrection + weight * (wanted - snapshot.inputSlack), -30.0, 60.0);

    const std::vector<PlayerState> before = players;
    players = snapshot.players;
    for (const PlayerState& gone : before) {
        if (std::ranges::find(players, gone.player, &PlayerState::player) == players.end()) {
            Notify([&](INetworkRunnerCallbacks& each) { each.OnPlayerLeft(runner, gone.player); });
        }
    }
    for (const PlayerState& joined : players) {
        if (std::ranges::find(before, joined.player, &PlayerState::player) == before.end()) {
            Notify([&](INetworkRunnerCallbacks& each) { each.OnPlayerJoined(runner, joined.player); });
        }
    }

    std::vector<std::uint32_t> present;
    for (const ObjectState& state : snapshot.objects) {
        NetworkObject* local = Find(state.id);
        if (state.despawned) {
            if (local && local->m_words.size() == state.words.size()) local->m_words = state.words;
            if (local) RetireObject(*local, true);
            continue;
        }
        present.push_back(state.id.raw);
        if (local) {
            if (local->m_words.size() != state.words.size()) {
                Refuse(server, RefusalReason::WrongWordCount);
                continue;
            }
            local->m_words = state.words;
            local->m_inputAuthority = state.inputAuthority;
            continue;
        }
        if (state.templateIndex < 0 || state.templateIndex >= static_cast<int>(Config().m_templates.size())) continue;
        const Ref<NetworkObject>& source = Config().m_templates[state.templateIndex];
        if (!source) continue;
        NetworkObject* instance = nullptr;
        if (const Ref<INetworkObjectProvider> provider = runner.Owner().GetComponent<INetworkObjectProvider>()) {
            instance = provider->AcquireInstance(runner, *source, state.spawnPosition, state.spawnRotation);
        } else {
            instance = &Instantiate(*source, state.spawnPosition, state.spawnRotation);
        }
        if (!instance) continue;
        if (!instance->Owner().IsActive()) instance->Owner().SetActive(true);
        Register(*instance, state.id, state.inputAuthority, state.templateIndex, state.spawnTick);
        if (instance->m_words.size() != state.words.size()) {
            LogError("{} has other state words than the host's", instance->Owner().Name());
            Refuse(server, RefusalReason::WrongWordCount);
            RetireObject(*instance, false);
            continue;
        }
        instance->m_words = state.words;
        ActivateSpawned(*instance);
    }
    std::vector<Ref<NetworkObject>> vanished;
    for (const auto& [id, object] : objects) {
        if (!std::ranges::binary_search(present, id)) vanished.push_back(object);
    }
    for (const Ref<NetworkObject>& object : vanished) {
        if (object && object->IsSpawned()) RetireObject(*object, false);
    }
}

void RunnerCore::Resimulate(Tick from) {
    const bool predicts = std::ranges::any_of(
        objects, [](const auto& entry) { return entry.second && entry.second->HasInputAuthority(); });
    if (!predicts || tick <= from || tick - from > kInputHistory) return;
    const Tick now = tick;
    for (Tick each = from + 1; each <= now; ++each) {
        tick = each;
        RunTick(false);
        ++statistics.resimulatedTicks;
    }
    tick = now;
}

void RunnerCore::UpdateTimeSync(Tick snapshotTick) {
    const double rttMs = static_cast<double>(transport->RoundTripTime(server)) * 1000.0;
    statistics.roundTripTime = static_cast<float>(rttMs / 1000.0);
    const double sample = snapshotTick + rttMs / 2 / TickMs() - static_cast<double>(Now()) / TickMs();
    if (lastSnapshotTick > 0 && snapshotTick > lastSnapshotTick) {
        // The snapshots that the cadence would have brought in between, and did not.
        const double expected = std::round(static_cast<double>(snapshotTick - lastSnapshotTick) / SnapshotInterval());
        const double missing = std::max(0.0, expected - 1);
        lossRate = 0.98 * lossRate + 0.02 * missing / (missing + 1);
        // Apart, so that an estimate that wavers about one loss rate does not switch the inputs' copies back and forth.
        if (lossRate > kHighLoss) lossIsHigh = true;
        if (lossRate < kHighLoss / 2) lossIsHigh = false;
        // Each tick of margin is one more copy of each input where loss is high, and such a network loses so many
        // datagrams that a run of them which is rare for one input comes about every few minutes for a player.
        const double rare = lossIsHigh ? 1e-9 : 1e-6;
        lossMargin = lossRate > 0.01 ? std::min(16.0, std::ceil(std::log(rare) / std::log(lossRate))) : 1.0;
    }
    lastSnapshotTick = snapshotTick;
    if (!hasTimeSync || std::abs(sample - serverTickOffset) > kSnapTicks) {
        serverTickOffset = sample;
        hasTimeSync = true;
        return;
    }
    const double error = sample - serverTickOffset;
    jitterTicks = 0.95 * jitterTicks + 0.05 * std::abs(error);
    serverTickOffset += error * std::min(0.2, 0.05 * SnapshotInterval());
}

double RunnerCore::RoundTripTicks() const {
    return static_cast<double>(transport->RoundTripTime(server)) * 1000.0 / TickMs();
}

double RunnerCore::EstimatedServerTick() const { return static_cast<double>(Now()) / TickMs() + serverTickOffset; }

void RunnerCore::ClientTicks() {
    if (!hasTimeSync) return;
    const double rttTicks = RoundTripTicks();
    leadTicks = std::clamp(rttTicks / 2 + 1.0 + 2.0 * jitterTicks + lossMargin + slackCorrection, 1.0,
                           static_cast<double>(kInputHistory / 2));
    const double target = EstimatedServerTick() + leadTicks;
    if (tick == 0 || std::abs(target - tick) > kSnapTicks) tick = static_cast<Tick>(std::floor(target)) - 1;
    int ran = 0;
    while (tick + 1 <= target && ran < kMaxTicksPerFrame && phase == Phase::Running) {
        ++tick;
        ClientPollInput();
        RunTick(true);
        ++ran;
    }
    if (ran > 0) ClientSendInputs();  // Once for each frame that made input, not for every frame drawn.
    localAlpha = static_cast<float>(std::clamp(target - tick, 0.0, 1.0));
    UpdateRemoteView();
}

void RunnerCore::ClientPollInput() {
    // A clock that went back runs ticks again whose input was made and sent: the host keeps the first input of a tick,
    // so that is the one to predict with, and the game's input waits for a tick that is new.
    if (!ownInputs.empty() && ownInputs.back().record.tick >= tick) return;
    InputRecord record;
    record.tick = tick;
    record.viewFrom = viewFrom;
    record.viewTo = viewTo;
    record.viewAlpha = viewAlpha;
    if (runner.ProvidesInput()) {
        NetworkInput input;
        Notify([&](INetworkRunnerCallbacks& each) { each.OnInput(runner, input); });
        if (input.IsSet()) {
            record.size = static_cast<std::uint16_t>(input.Bytes().size());
            std::ranges::copy(input.Bytes(), record.bytes.begin());
        }
    }
    ownInputs.push_back({record});
    while (ownInputs.size() > static_cast<std::size_t>(kInputHistory)) ownInputs.pop_front();
}

int RunnerCore::InputCopies() const {
    // The lead's margin for loss is the run of lost datagrams that is unlikely enough: one copy in each of them. Where
    // loss is high, the copies follow the lead instead, and these are only the fewest.
    return lossIsHigh ? 3 : std::max(3, static_cast<int>(lossMargin));
}

void RunnerCore::ClientSendInputs() {
    // Each input goes in a few datagrams in a row, until the host has it, and no more: more copies cost more bytes
    // than the losses that they would make up for. The first is written against the newest that the host has.
    // Where loss is high, each also goes in every datagram after those for as long as it can reach the host before the
    // host runs its tick, as a whole round trip of copies would: after that the host has it or has gone on without it.
    const int copies = InputCopies();
    const double arrivesAt = EstimatedServerTick() + RoundTripTicks() / 2 - 2.0 * jitterTicks;
    const InputRecord* known = nullptr;
    std::vector<InputRecord> unacknowledged;
    for (OwnInput& own : ownInputs) {
        const Tick at = own.record.tick;
        if (at == inputAck && at > tick - kKnownInputs) known = &own.record;
        const bool inTime = lossIsHigh && static_cast<double>(at) >= arrivesAt;
        if (at > inputAck && at > tick - static_cast<Tick>(kMaxInputsPerDatagram) && (own.sends < copies || inTime)) {
            unacknowledged.push_back(own.record);
            ++own.sends;
        }
    }
    ByteWriter message;
    Write(message, InputsMessage{appliedTick, std::move(unacknowledged)}, known);
    // Not held to their order where they fit a datagram, so that one that overtakes the others does not drop them.
    SendTo(server, Channel::Unreliable, message, message.Size() > Runner::kMaxUnreliableBytes);
}

void RunnerCore::UpdateRemoteView() {
    if (received.empty()) return;
    // Behind the snapshot that arrives about now by enough that the next one is there when the view reaches it: the
    // gap between two, a tick, and what jitter and a few lost snapshots take.
    const double arriving = EstimatedServerTick() - RoundTripTicks() / 2;
    const double delay = Config().SnapshotGapTicks() + 1.0 + 2.0 * jitterTicks + std::min(lossMargin, 4.0);
    const double view = arriving - delay;
    const Snapshot* from = &received.front();
    const Snapshot* to = nullptr;
    for (const Snapshot& each : received) {
        if (each.tick <= view) {
            from = &each;
        } else {
            to = &each;
            break;
        }
    }
    if (!to || to->tick <= from->tick) {
        viewFrom = viewTo = from->tick;
        viewAlpha = 0;
        return;
    }
    viewFrom = from->tick;
    viewTo = to->tick;
    viewAlpha = static_cast<float>(std::clamp((view - from->tick) / (to->tick - from->tick), 0.0, 1.0));
}

void RunnerCore::ClientCall(ByteReader& in, Channel channel) {
    CallMessage message;
    if (!Read(in, message)) return Refuse(server, RefusalReason::BadCall);
    if (pendingCalls.size() >= kMaxPendingCalls) return Refuse(server, RefusalReason::TooManyCalls);
    const RpcChannel kind = channel == Channel::Reliable ? RpcChannel::Reliable : RpcChannel::Unreliable;
    pendingCalls.push_back(
        {message.tick, message.source, kind, message.target, message.index, std::move(message.arguments)});
}

void RunnerCore::DeliverPendingCalls() {
    while (!pendingCalls.empty() && pendingCalls.front().tick <= appliedTick && phase != Phase::Ended) {
        const PendingCall call = std::move(pendingCalls.front());
        pendingCalls.pop_front();
        NetworkBehaviour* behaviour = runner.FindBehaviour(call.target);
        if (!behaviour || call.index > behaviour->m_rpcs.size()) continue;  // It has gone since.
        const RpcBase& rpc = *behaviour->m_rpcs[call.index - 1];
        const RefusedCall refused{*behaviour, call.index, call.source};
        if (!MayHaveSent(rpc, call.source, PlayerRef{1}, behaviour->m_object->InputAuthority())) {
            Refuse(server, RefusalReason::NotASource, &refused);
            continue;
        }
        const RpcInfo info{call.source, call.tick, false, call.channel};
        if (!InvokeCall(*behaviour, call.index, call.arguments, info)) {
            Refuse(server, RefusalReason::BadArguments, &refused);
        }
    }
}

}  // namespace engine::net::detail
