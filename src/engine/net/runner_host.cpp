#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/net/internal/runner_core.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_object.h"
#include "engine/system/log.h"

// What the host does: it ticks, takes players in, checks what they send, and sends each of them its snapshots.

namespace engine::net::detail {

namespace {
constexpr int kMaxTicksPerFrame = 8;
/// How long a connection may go without asking to join once its handshake is done.
constexpr float kJoinAskSeconds = 3;

RefusalReason RefusalOf(TicketVerdict verdict) {
    switch (verdict) {
        case TicketVerdict::Expired: return RefusalReason::ExpiredTicket;
        case TicketVerdict::Replayed: return RefusalReason::ReplayedTicket;
        case TicketVerdict::Missing: return RefusalReason::NoTicket;
        default: return RefusalReason::ForeignTicket;
    }
}

}  // namespace

ClientConnection* RunnerCore::ClientByPeer(PeerId peer) {
    const auto found = std::ranges::find(clients, peer, &ClientConnection::peer);
    return found != clients.end() ? &*found : nullptr;
}

ClientConnection* RunnerCore::ClientByPlayer(PlayerRef player) {
    const auto found = std::ranges::find(clients, player, &ClientConnection::player);
    return found != clients.end() ? &*found : nullptr;
}

void RunnerCore::HostTicks() {
    const double step = TickMs();
    const double now = static_cast<double>(Now());
    tickAccumulator += now - static_cast<double>(lastTickMs);
    lastTickMs = Now();
    // Too far behind (a stall, a busy machine): the ticks that there is no time for are not simulated, yet counted,
    // so that the tick keeps pace with the clock. The clients' clocks follow the host's by the clock, and their
    // inputs, made for the ticks that come now, are the ones that the host finds.
    if (const double due = std::floor(tickAccumulator / step); due > kMaxTicksPerFrame && phase == Phase::Running) {
        const auto skipped = static_cast<Tick>(due) - kMaxTicksPerFrame;
        tick += skipped;
        tickAccumulator -= skipped * step;
    }
    int ran = 0;
    while (tickAccumulator >= step && phase == Phase::Running) {
        tickAccumulator -= step;
        if (++ran > kMaxTicksPerFrame) {
            tickAccumulator = std::fmod(tickAccumulator, step);
            break;
        }
        const auto started = std::chrono::steady_clock::now();
        ++tick;
        HostPollOwnInput();
        tickInputs.clear();
        tickInputs[localPlayer] = &hostInputs[localPlayer];
        if (hostInputs[localPlayer].size == 0) tickInputs.erase(localPlayer);
        for (ClientConnection& client : clients) {
            if (!client.joined) continue;
            const auto input = client.inputs.find(tick);
            if (input != client.inputs.end() && input->second.size > 0) {
                tickInputs[client.player] = &input->second;
            } else {
                Notify([&](INetworkRunnerCallbacks& each) { each.OnInputMissing(runner, client.player, tick); });
            }
        }
        RunTick(true);
        tickInputs.clear();
        HostSnapshots();
        statistics.lastTickSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (ClientConnection& client : clients) {
            while (!client.inputs.empty() && client.inputs.begin()->first <= tick)
                client.inputs.erase(client.inputs.begin());
        }
    }
    localAlpha = static_cast<float>(std::clamp(tickAccumulator / step, 0.0, 1.0));
    viewFrom = tick - 1;
    viewTo = tick;
    viewAlpha = localAlpha;
}

void RunnerCore::HostPollOwnInput() {
    InputRecord& record = hostInputs[localPlayer];
    record = {};
    record.tick = tick;
    record.viewFrom = tick;
    record.viewTo = tick;
    if (!runner.ProvidesInput()) return;
    NetworkInput input;
    Notify([&](INetworkRunnerCallbacks& each) { each.OnInput(runner, input); });
    if (!input.IsSet()) return;
    record.size = static_cast<std::uint16_t>(input.Bytes().size());
    std::ranges::copy(input.Bytes(), record.bytes.begin());
}

void RunnerCore::HostReceive(const TransportEvent& event) {
    switch (event.kind) {
        case TransportEvent::Kind::Connected: {
            ClientConnection client;
            client.peer = event.peer;
            client.connectedMs = Now();
            clients.push_back(std::move(client));
            return;
        }
        case TransportEvent::Kind::Disconnected: HostDropClient(event.peer); return;
        case TransportEvent::Kind::Received: break;
    }
    ClientConnection* client = ClientByPeer(event.peer);
    if (!client || event.data.empty()) return;
    CountReceived(event.data);
    if (IsLetGo(client->peer)) return;
    ByteReader in(event.data);
    MessageType type{};
    ReadType(in, type);
    if (!client->joined && type != MessageType::Join) {
        Refuse(client->peer, RefusalReason::NotJoined);
        return;
    }
    switch (type) {
        case MessageType::Join: HostJoin(*client, in); return;
        case MessageType::Inputs: HostInputs(*client, in); return;
        case MessageType::Rpc: HostCall(*client, in, event.channel); return;
        case MessageType::ReliableData: HostReliableData(*client, in); return;
        case MessageType::UnreliableData:
        case MessageType::VoiceData: ReceiveUnreliableData(client->peer, client->player, type, in); return;
        default: Refuse(client->peer, RefusalReason::UnknownMessage); return;
    }
}

void RunnerCore::HostJoin(ClientConnection& client, ByteReader& in) {
    JoinMessage join;
    if (client.joined || !Read(in, join)) {
        Refuse(client.peer, client.joined ? RefusalReason::NotJoined : RefusalReason::BadJoin);
        return;
    }
    ShutdownReason refusal = ShutdownReason::Ok;
    const int joinedCount = static_cast<int>(std::ranges::count(clients, true, &ClientConnection::joined));
    if (join.appId != appSettings.m_appIdNetwork || join.appVersion != appSettings.m_appVersion ||
        join.fingerprint != Config().Fingerprint()) {
        refusal = ShutdownReason::IncompatibleConfiguration;
    } else if (const TicketVerdict verdict = tickets.Admit(join.ticket, join.proof, keys.publicKey, sessionName,
                                                           session ? session->region : std::string(), Now());
               verdict != TicketVerdict::Valid) {
        // Only a player whom the lobby sent here may join, and only with the ticket that it was given for this room.
        Refuse(client.peer, RefusalOf(verdict));
        refusal = verdict == TicketVerdict::Expired ? ShutdownReason::AuthenticationTicketExpired
                                                    : ShutdownReason::InvalidAuthentication;
    } else if (joinedCount + 1 >= maxPlayers) {
        refusal = ShutdownReason::GameIsFull;
    } else {
        ConnectRequest request{transport->PeerAddress(client.peer)};
        Notify([&](INetworkRunnerCallbacks& each) { each.OnConnectRequest(runner, request); });
        if (request.refused) refusal = ShutdownReason::ConnectionRefused;
    }
    ByteWriter answer;
    if (refusal != ShutdownReason::Ok) {
        Write(answer, RefuseMessage{refusal});
        SendTo(client.peer, Channel::Reliable, answer);
        transport->Disconnect(client.peer, static_cast<std::uint32_t>(refusal));
        return;
    }
    client.joined = true;
    client.player = PlayerRef{nextPlayer++};
    client.snapshotPhase = client.player.raw % std::max(1, Config().m_tickRate);
    players.push_back({client.player, {}});
    Write(answer, WelcomeMessage{client.player, tick});
    SendTo(client.peer, Channel::Reliable, answer);
    UpdateRoom();
    LogInfo("Player {} joined session {}", client.player.raw, ShownName());
    Notify([&](INetworkRunnerCallbacks& each) { each.OnPlayerJoined(runner, client.player); });
}

void RunnerCore::HostInputs(ClientConnection& client, ByteReader& in) {
    InputsMessage message;
    bool missingBaseline = false;
    if (!Read(in, message, client.known, &missingBaseline)) {
        // Written against a record that is no longer kept: the client takes a newer one once the host's word reaches
        // it.
        if (!missingBaseline) Refuse(client.peer, RefusalReason::BadInputs);
        return;
    }
    if (message.acknowledged > client.acknowledged && message.acknowledged <= tick) {
        client.previouslyAcknowledged = client.acknowledged;
        client.acknowledged = message.acknowledged;
    }
    const Tick oldestView = std::max<Tick>(1, tick - Config().m_lagCompensationTicks + 1);
    for (InputRecord& record : message.records) {
        if (record.tick > tick + kInputHistory) continue;
        const auto place = std::ranges::lower_bound(client.known, record.tick, {}, &InputRecord::tick);
        if (place == client.known.end() || place->tick != record.tick) client.known.insert(place, record);
        // Datagrams come out of order: an older one can still bring an input that the newer ones no longer carried.
        if (record.tick <= tick) {
            if (record.tick > client.newestInput) ++statistics.lateInputs;
        } else {
            // What the player says it saw is held to what the host has seen and can still look up.
            record.viewFrom = std::clamp(record.viewFrom, oldestView, tick);
            record.viewTo = std::clamp(record.viewTo, record.viewFrom, tick);
            client.inputs.try_emplace(record.tick, record);
        }
        client.newestInput = std::max(client.newestInput, record.tick);
    }
    client.slack = client.newestInput - tick;
    std::erase_if(client.known,
                  [&](const InputRecord& each) { return each.tick <= client.newestInput - kKnownInputs; });
}

void RunnerCore::HostCall(ClientConnection& client, ByteReader& in, Channel channel) {
    CallToHostMessage call;
    if (!Read(in, call)) {
        Refuse(client.peer, RefusalReason::BadCall);
        return;
    }
    NetworkObject* object = Find(call.target.object);
    NetworkBehaviour* behaviour = object ? object->Behaviour(call.target.behaviour) : nullptr;
    if (!behaviour || call.index > behaviour->m_rpcs.size() ||
        (call.onlyTo.raw != 0 && !runner.IsPlayerValid(call.onlyTo))) {
        Refuse(client.peer, RefusalReason::UnknownTarget);
        return;
    }
    const int index = call.index;
    RpcBase& rpc = *behaviour->m_rpcs[index - 1];
    const RefusedCall refused{*behaviour, index, client.player};
    const bool senderOwns = object->InputAuthority() == client.player;
    const bool allowed =
        senderOwns ? Has(rpc.Sources(), RpcSources::InputAuthority) : Has(rpc.Sources(), RpcSources::Proxies);
    if (!allowed) {
        Refuse(client.peer, RefusalReason::NotASource, &refused);
        return;
    }
    const PlayerRef target = call.onlyTo;
    const bool hostOwns = object->InputAuthority() == localPlayer;
    const bool hostIsTarget = (Has(rpc.Targets(), RpcTargets::StateAuthority) ||
                               (hostOwns && Has(rpc.Targets(), RpcTargets::InputAuthority))) &&
                              (!target || target == localPlayer);
    // The tick that the sender says it made the call in, held to ticks that have been: one to come is taken as now, and
    // so is one past a tick's range, which goes as an unsigned count and reads below 0.
    const Tick sentAt = call.tick < 0 ? tick : std::min(call.tick, tick);
    const RpcInfo info{client.player, sentAt, false,
                       channel == Channel::Reliable ? RpcChannel::Reliable : RpcChannel::Unreliable};
    if (hostIsTarget && !InvokeCall(*behaviour, call.index, call.arguments, info)) {
        Refuse(client.peer, RefusalReason::BadArguments, &refused);
        return;
    }
    if (behaviour->m_isSpawned) HostForward(*behaviour, rpc, client.player, target, client.player, call.arguments);
}

void RunnerCore::HostForward(const NetworkBehaviour& target, const RpcBase& rpc, PlayerRef source, PlayerRef onlyTo,
                             PlayerRef except, std::span<const Word> arguments) {
    const PlayerRef owner = target.m_object->InputAuthority();
    ByteWriter message;
    bool written = false;
    for (const ClientConnection& client : clients) {
        if (!client.joined || client.player == except || (onlyTo && client.player != onlyTo)) continue;
        const bool owns = client.player == owner;
        if (!(owns ? Has(rpc.Targets(), RpcTargets::InputAuthority) : Has(rpc.Targets(), RpcTargets::Proxies)))
            continue;
        if (!written) {
            Write(message, CallMessage{source,
                                       SnapshotTick(),
                                       {target.m_object->Id(), target.m_index},
                                       static_cast<std::uint16_t>(rpc.Index()),
                                       {arguments.begin(), arguments.end()}});
            written = true;
        }
        SendTo(client.peer, rpc.Channel() == RpcChannel::Reliable ? Channel::Reliable : Channel::Unreliable, message);
    }
}

void RunnerCore::HostReliableData(ClientConnection& client, ByteReader& in) {
    DataMessage message;
    if (!Read(in, MessageType::ReliableData, static_cast<std::size_t>(Config().m_maxReliableBytes), message)) {
        Refuse(client.peer, RefusalReason::BadData);
        return;
    }
    Notify([&](INetworkRunnerCallbacks& each) { each.OnReliableDataReceived(runner, client.player, message.data); });
}

void RunnerCore::HostDropClient(PeerId peer) {
    ClientConnection* client = ClientByPeer(peer);
    if (!client) return;
    const PlayerRef player = client->player;
    const bool joined = client->joined;
    std::erase_if(clients, [&](const ClientConnection& each) { return each.peer == peer; });
    refusals.erase(peer);
    if (!joined) return;
    LogInfo("Player {} left session {}", player.raw, ShownName());
    Notify([&](INetworkRunnerCallbacks& each) { each.OnPlayerLeft(runner, player); });
    std::erase_if(players, [&](const PlayerState& each) { return each.player == player; });
    UpdateRoom();
}

void RunnerCore::HostDropStrangers() {
    // A connection that never asks to join would hold one of the few places that the transport has for good. A
    // player's join comes in the datagram that ends the handshake, so a few seconds are time enough for any.
    const auto limit = static_cast<std::uint64_t>(kJoinAskSeconds * 1000);
    std::erase_if(clients, [&](const ClientConnection& client) {
        if (client.joined || Now() - client.connectedMs < limit) return false;
        LogInfo("A connection from {} never asked to join session {}, and is let go",
                transport->PeerAddress(client.peer), ShownName());
        transport->Disconnect(client.peer, static_cast<std::uint32_t>(ShutdownReason::ConnectionTimeout));
        refusals.erase(client.peer);
        return true;
    });
}

void RunnerCore::UpdateRoom() {
    // The lobby tells a full room from one that is closed by its count.
    if (lobby) lobby->UpdateRoom(static_cast<int>(players.size()), true);
    if (session) session->playerCount = static_cast<int>(players.size());
}

void RunnerCore::HostSnapshots() {
    // A despawn goes as a mark until every client has a snapshot with it, so that none takes the object for lost; one
    // that acknowledges nothing for the whole history cannot hold it for longer.
    const Tick oldest = tick - kSnapshotHistory * Config().SnapshotGapTicks();
    std::erase_if(despawned, [&](const auto& each) {
        return each.first <= oldest || std::ranges::all_of(clients, [&](const ClientConnection& client) {
                   return !client.joined || client.acknowledged >= each.first;
               });
    });
    const auto due = [&](const ClientConnection& client) {
        return client.joined && SnapshotDue(tick, client.snapshotPhase);
    };
    if (std::ranges::none_of(clients, due)) return;

    Snapshot current;
    current.tick = tick;
    current.players = players;
    std::ranges::sort(current.players, {}, &PlayerState::player);
    for (const auto& [id, object] : objects) {
        if (object && object->IsSpawned()) current.objects.push_back(StateOf(*object));
    }
    for (const auto& [when, state] : despawned) current.objects.push_back(state);
    std::ranges::sort(current.objects, {}, &ObjectState::id);
    history.push_back(current);
    while (history.size() > static_cast<std::size_t>(kSnapshotHistory)) history.pop_front();

    ByteWriter message;
    for (ClientConnection& client : clients) {
        if (!due(client)) continue;
        current.inputAck = client.newestInput;
        current.inputSlack = client.slack;
        // Against the newest that it has, and where the state was going from the one that it had before.
        const Snapshot* baseline = nullptr;
        const Snapshot* trend = nullptr;
        for (const Snapshot& old : history) {
            if (old.tick == client.acknowledged) baseline = &old;
            if (old.tick == client.previouslyAcknowledged) trend = &old;
        }
        message.Clear();
        WriteSnapshot(message, current, baseline, trend, &entrySizes);
        if (SendTo(client.peer, Channel::Unreliable, message)) {
            CountEntries(message.Size());
        } else {
            entrySizes.clear();
        }
    }
}

}  // namespace engine::net::detail
