/*
 * Drives a network session once per frame and gives game code its view of it. Runner is a thin
 * front: nearly all state lives in detail::RunnerCore, which Runner::Update enters each frame to
 * service the network, run ticks, render, call change handlers and flush the transport. Objects
 * enter the session through Register and leave it through RetireObject, and the core's maps find
 * them by raw id. Game hooks may spawn, despawn or destroy objects, so loops that call them walk a
 * copied list of Refs and check each one again.
 */
#include "engine/net/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/net/internal/runner_core.h"
#include "engine/net/internal/secure_session.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_object.h"
#include "engine/net/object_provider.h"
#include "engine/net/rpc.h"
#include "engine/physics/physics.h"
#include "engine/system/log.h"

namespace engine::net {

DESCRIBE_TYPE(Runner) {
    FIELD(m_config);
    type.SetOrder(-1000);
}

// The real clock is set here so that the core has one before the first update; UseClock replaces
// it.
Runner::Runner() : m_core(std::make_unique<detail::RunnerCore>(*this)) { m_core->clock = &RealClock(); }

Runner::~Runner() = default;

// A configuration that is already assigned wins, then one loaded as a resource, then a default one
// that is handed over to Content. Config() throws until one of these is in place.
void Runner::OnCreate() {
    if (!m_config) m_config = Content::LoadResource<NetworkConfig>();
    if (!m_config) m_config = &Content::Add(std::make_unique<NetworkConfig>());
}

void Runner::OnFrame() { Update(); }

// A session that never started or has already ended is left alone, so its end is not run a second
// time.
void Runner::OnDestroy() {
    if (m_core->phase == detail::Phase::Running || m_core->phase == detail::Phase::Starting) {
        m_core->End(ShutdownReason::Ok, true);
    }
}

const NetworkConfig& Runner::Config() const {
    if (!m_config) throw InvalidNetworkOperation("the runner has no network configuration yet");
    return *m_config;
}

// Adding the same receiver twice stores two entries; RemoveCallbacks erases both.
void Runner::AddCallbacks(INetworkRunnerCallbacks& callbacks) { m_core->callbacks.emplace_back(&callbacks); }

void Runner::RemoveCallbacks(INetworkRunnerCallbacks& callbacks) {
    std::erase_if(m_core->callbacks,
                  [&](const Ref<INetworkRunnerCallbacks>& each) { return each.Get() == &callbacks; });
}

// The core keeps the address and takes no ownership, so the clock must live as long as the runner
// uses it.
void Runner::UseClock(NetClock& clock) { m_core->clock = &clock; }
void Runner::SimulateNetwork(const NetSimSettings& settings) { m_core->simulation = settings; }
void Runner::SetSceneRoot(Object& root) { m_core->sceneRoot = &root; }

// The parameters are taken by value so that they live in the coroutine's frame for as long as
// ConnectLobby is awaited.
Task<StartResult> Runner::JoinSessionLobby(std::string lobbyName, AppSettings settings,
                                           std::vector<std::uint8_t> authentication) {
    co_return co_await m_core->ConnectLobby(settings, lobbyName, authentication);
}

Task<StartResult> Runner::StartGame(StartArgs args) { return m_core->Start(std::move(args)); }

// Nothing is awaited here: End is called directly in the body, and a session that is neither
// starting nor running completes without effect.
Task<void> Runner::Shutdown(ShutdownReason reason) {
    if (m_core->phase == detail::Phase::Running || m_core->phase == detail::Phase::Starting) {
        m_core->End(reason, true);
    }
    co_return;
}

bool Runner::IsRunning() const { return m_core->phase == detail::Phase::Running; }
// False for a host that is still starting or has ended, so Spawn, Despawn and SetPlayerObject
// refuse in those phases too.
bool Runner::IsServer() const { return m_core->role == detail::Role::Host && IsRunning(); }
PlayerRef Runner::LocalPlayer() const { return m_core->localPlayer; }

std::vector<PlayerRef> Runner::ActivePlayers() const {
    std::vector<PlayerRef> players;
    for (const detail::PlayerState& each : m_core->players) players.push_back(each.player);
    return players;
}

bool Runner::IsPlayerValid(PlayerRef player) const {
    return std::ranges::any_of(m_core->players, [&](const detail::PlayerState& each) { return each.player == player; });
}

const std::optional<net::SessionInfo>& Runner::SessionInfo() const { return m_core->session; }
std::span<const net::SessionInfo> Runner::SessionList() const { return m_core->sessionList; }
const std::string& Runner::SessionName() const { return m_core->sessionName; }
const std::string& Runner::AddressSeenByLobby() const { return m_core->seenAt; }

int Runner::TickRate() const { return Config().m_tickRate; }
float Runner::DeltaTime() const { return Config().TickDuration(); }
Tick Runner::CurrentTick() const { return m_core->tick; }
Tick Runner::LatestServerTick() const { return m_core->IsHost() ? m_core->tick : m_core->latestServerTick; }
bool Runner::IsForward() const { return m_core->isForward; }
bool Runner::IsResimulation() const { return m_core->isResimulation; }
float Runner::LocalAlpha() const { return m_core->localAlpha; }

// These are the two snapshot ticks and the blend that TryGetRenderWords uses for objects this peer
// does not simulate.
void Runner::RemoteView(Tick& from, Tick& to, float& alpha) const {
    from = m_core->viewFrom;
    to = m_core->viewTo;
    alpha = m_core->viewAlpha;
}

NetworkObject* Runner::FindObject(NetworkId id) const { return m_core->Find(id); }

NetworkBehaviour* Runner::FindBehaviour(NetworkBehaviourId id) const {
    NetworkObject* object = m_core->Find(id.object);
    return object ? object->Behaviour(id.behaviour) : nullptr;
}

std::vector<NetworkObject*> Runner::Objects() const {
    std::vector<NetworkObject*> objects;
    for (const auto& [id, object] : m_core->objects) {
        if (object) objects.push_back(object.Get());
    }
    return objects;
}

// The object's id is stored, not a pointer, and a null object clears it. GetPlayerObject looks the
// id up on each call, and RetireObject clears it when the object leaves, so a retired object reads
// as null. A player that is not in the list is ignored.
void Runner::SetPlayerObject(PlayerRef player, NetworkObject* object) {
    if (!IsServer()) {
        LogError("only the host sets a player's object");
        return;
    }
    for (detail::PlayerState& each : m_core->players) {
        if (each.player == player) each.playerObject = object ? object->Id() : NetworkId{};
    }
}

NetworkObject* Runner::GetPlayerObject(PlayerRef player) const {
    for (const detail::PlayerState& each : m_core->players) {
        if (each.player == player) return m_core->Find(each.playerObject);
    }
    return nullptr;
}

// The host looks the player up among the inputs of the tick. A client knows only its own input and
// picks the record whose tick equals the current one, not the newest, so a tick that is run again
// finds the input that belongs to it. An empty record reads as no input. The result points into
// the core's storage and is not for keeping.
const InputRecord* Runner::GetInput(PlayerRef player) const {
    const detail::RunnerCore& core = *m_core;
    if (!player.IsRealPlayer() || core.phase != detail::Phase::Running) return nullptr;
    if (core.IsHost()) {
        const auto found = core.tickInputs.find(player);
        return found != core.tickInputs.end() ? found->second : nullptr;
    }
    if (player != core.localPlayer) return nullptr;
    for (const detail::OwnInput& own : core.ownInputs) {
        if (own.record.tick == core.tick) return own.record.size > 0 ? &own.record : nullptr;
    }
    return nullptr;
}

// The size limit for reliable data comes from the configuration, while unreliable data has the
// fixed kMaxUnreliableBytes. False means that nothing was sent.
bool Runner::SendReliableDataToServer(std::span<const std::uint8_t> data) {
    detail::RunnerCore& core = *m_core;
    if (!IsClient() || data.size() > static_cast<std::size_t>(Config().m_maxReliableBytes)) return false;
    detail::ByteWriter message;
    Write(message, detail::DataMessage{detail::MessageType::ReliableData, data});
    return core.SendTo(core.server, detail::Channel::Reliable, message);
}

namespace {

detail::MessageType DataType(bool voice) {
    return voice ? detail::MessageType::VoiceData : detail::MessageType::UnreliableData;
}

}  // namespace

// Needs a client that has been welcomed. The voice flag only changes the message type, and with it
// the traffic kind; the path is the same. The final false turns off keepOrder for the transport.
bool Runner::SendUnreliableDataToServer(std::span<const std::uint8_t> data, bool voice) {
    detail::RunnerCore& core = *m_core;
    if (!IsClient() || !core.welcomed || data.size() > kMaxUnreliableBytes) return false;
    detail::ByteWriter message;
    Write(message, detail::DataMessage{DataType(voice), data});
    return core.SendTo(core.server, detail::Channel::Unreliable, message, false);
}

// The host's counterpart, to a single player, who must have a connection that has joined. The
// host's own player has to be found by ClientByPlayer like anyone else, or the call returns false.
bool Runner::SendUnreliableData(PlayerRef player, std::span<const std::uint8_t> data, bool voice) {
    detail::RunnerCore& core = *m_core;
    if (!IsServer() || data.size() > kMaxUnreliableBytes) return false;
    const detail::ClientConnection* client = core.ClientByPlayer(player);
    if (!client || !client->joined) return false;
    detail::ByteWriter message;
    Write(message, detail::DataMessage{DataType(voice), data});
    return core.SendTo(client->peer, detail::Channel::Unreliable, message, false);
}

namespace detail {

// Reads with the same size limit that the senders keep to. A message that does not decode is
// counted against its sender through Refuse and reaches no callback.
void RunnerCore::ReceiveUnreliableData(PeerId from, PlayerRef source, MessageType type, ByteReader& in) {
    DataMessage message;
    if (!Read(in, type, Runner::kMaxUnreliableBytes, message)) {
        Refuse(from, RefusalReason::BadData);
        return;
    }
    Notify([&](INetworkRunnerCallbacks& each) { each.OnUnreliableDataReceived(runner, source, message.data); });
}

}  // namespace detail

net::LagCompensation& Runner::LagCompensation() { return m_core->lag; }
const NetStatistics& Runner::Statistics() const { return m_core->statistics; }

// Turns the counters filled by CountEntries into a list, largest first and by name where the bytes
// are equal. Template entries carry their index; scene objects carry -1.
std::vector<ObjectTraffic> Runner::SnapshotTrafficByObject() const {
    const detail::RunnerCore& core = *m_core;
    std::vector<ObjectTraffic> traffic;
    for (std::size_t i = 0; i < core.templateTraffic.size(); ++i) {
        const TrafficCount& count = core.templateTraffic[i];
        // The table grows to the highest index seen, so it can have gaps: a first entry for
        // template 5 also creates empty counters for 0 to 4.
        if (count.messages == 0) continue;
        // The name comes from the configuration as it is now. An index that it does not list, such
        // as 7, shows as "template 7".
        const bool listed = m_config && i < m_config->m_templates.size() && m_config->m_templates[i];
        traffic.push_back({listed ? m_config->m_templates[i]->Owner().Name() : fmt::format("template {}", i),
                           static_cast<std::int32_t>(i), count.bytes, count.messages});
    }
    for (const auto& [id, count] : core.sceneObjectTraffic) {
        // Traffic outlives the object it was counted for, so an object that is gone is named by
        // its id.
        const NetworkObject* object = core.Find(NetworkId{id});
        traffic.push_back(
            {object ? object->Owner().Name() : fmt::format("scene object {}", id), -1, count.bytes, count.messages});
    }
    std::ranges::sort(traffic, [](const ObjectTraffic& a, const ObjectTraffic& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.name < b.name;
    });
    return traffic;
}

std::string_view NameOf(TrafficKind kind) {
    switch (kind) {
        case TrafficKind::Session: return "Session";
        case TrafficKind::Snapshots: return "Snapshots";
        case TrafficKind::Inputs: return "Inputs";
        case TrafficKind::Calls: return "Calls";
        case TrafficKind::ReliableData: return "ReliableData";
        case TrafficKind::UnreliableData: return "UnreliableData";
        case TrafficKind::Voice: return "Voice";
    }
    // Reached only by a value that is none of the enumerators above.
    return "Unknown";
}
void Runner::Update() { m_core->Update(); }

// Finds the two sets of words to blend for a render. What this peer simulates blends from the copy
// made at the start of the last tick to the words of now; anything else blends between the two
// received snapshots around the view time. The offset counts from the object's first word. The
// spans point into live storage, so they are to be read at once. On false the caller has nothing
// to blend, and Networked::Interpolated falls back to the current value.
bool Runner::TryGetRenderWords(const NetworkObject& object, int offset, int count, std::span<const Word>& from,
                               std::span<const Word>& to, float& alpha, Tick* fromTick, Tick* toTick,
                               bool predicted) const {
    const detail::RunnerCore& core = *m_core;
    const bool simulated = predicted || core.IsHost() || object.HasInputAuthority();
    if (simulated) {
        // There is no copy until the object has been through a RunTick, so an object spawned since
        // then has nothing to blend from.
        const auto previous = core.previousWords.find(object.Id().raw);
        if (previous == core.previousWords.end() || previous->second.size() != object.Words().size()) return false;
        from = std::span<const Word>(previous->second).subspan(offset, count);
        to = object.Words().subspan(offset, count);
        alpha = core.localAlpha;
        if (fromTick) *fromTick = core.tick - 1;
        if (toTick) *toTick = core.tick;
        return true;
    }
    const auto words = [&](Tick tick) -> const detail::ObjectState* {
        for (const detail::Snapshot& snapshot : core.received) {
            if (snapshot.tick != tick) continue;
            // The binary search relies on each snapshot's objects being sorted by id.
            const auto found = std::ranges::lower_bound(snapshot.objects, object.Id(), {}, &detail::ObjectState::id);
            return found != snapshot.objects.end() && found->id == object.Id() ? &*found : nullptr;
        }
        return nullptr;
    };
    const detail::ObjectState* a = words(core.viewFrom);
    const detail::ObjectState* b = words(core.viewTo);
    // Both snapshots must hold the object with the same number of words. An object that is in
    // viewTo but not yet in viewFrom gives false.
    if (!a || !b || a->words.size() != b->words.size() || static_cast<std::size_t>(offset + count) > a->words.size()) {
        return false;
    }
    from = std::span<const Word>(a->words).subspan(offset, count);
    to = std::span<const Word>(b->words).subspan(offset, count);
    alpha = core.viewAlpha;
    if (fromTick) *fromTick = core.viewFrom;
    if (toTick) *toTick = core.viewTo;
    return true;
}

// Only removes the map entries. No hook runs and no despawned state is queued for the clients,
// unlike in Despawn.
void Runner::ForgetDestroyed(NetworkObject& object) {
    m_core->objects.erase(object.Id().raw);
    m_core->previousWords.erase(object.Id().raw);
}

// Host only. The order is fixed: check the limits, get an instance, activate it, register it, run
// the caller's callback, then the spawned hooks. Null means that nothing joined the session, and
// an instance already made is given back or destroyed.
NetworkObject* Runner::Spawn(const NetworkObject& source, Vec3 position, Quat rotation, PlayerRef inputAuthority,
                             const BeforeSpawned& beforeSpawned) {
    detail::RunnerCore& core = *m_core;
    if (!IsServer()) {
        LogError("only the host spawns networked objects, not {}", Owner().Name());
        return nullptr;
    }
    const int index = Config().IndexOf(source);
    if (index < 0) {
        LogError("{} is not among the network configuration's templates", source.Owner().Name());
        return nullptr;
    }
    // Every client refuses a snapshot of more objects than this, and would see nothing more of the session.
    if (core.objects.size() + core.despawned.size() >= detail::SnapshotLimits{}.maxObjects) {
        ++core.statistics.refusedSpawns;
        LogError("{} is not spawned: the session holds {} networked objects, as many as a snapshot may carry",
                 source.Owner().Name(), core.objects.size() + core.despawned.size());
        return nullptr;
    }
    NetworkObject* instance = nullptr;
    // The same lookup decides in RetireObject where the instance goes, so the provider that made
    // an instance is also the one that takes it back.
    const Ref<INetworkObjectProvider> provider = Owner().GetComponent<INetworkObjectProvider>();
    if (provider) {
        instance = provider->AcquireInstance(*this, source, position, rotation);
    } else {
        instance = &Instantiate(source, position, rotation);
    }
    if (!instance) {
        LogError("no instance of {} could be made", source.Owner().Name());
        return nullptr;
    }
    // Nor a snapshot of more state words than this, of one object or of all.
    if (instance->m_behaviours.empty() && instance->m_words.empty()) instance->CollectBehaviours();
    // The new instance, the live objects and the despawned states still queued all count toward
    // the total. The behaviours must be collected first, as the instance's word count is not known
    // before that.
    std::uint64_t words = instance->m_words.size();
    for (const auto& [id, object] : core.objects) words += object ? object->m_words.size() : 0;
    for (const auto& [when, state] : core.despawned) words += state.words.size();
    if (instance->m_words.size() > detail::SnapshotLimits{}.maxWordsPerObject ||
        words > detail::SnapshotLimits{}.maxTotalWords) {
        ++core.statistics.refusedSpawns;
        LogError("{} is not spawned: its {} state words, {} with the session's, are more than a snapshot may carry",
                 source.Owner().Name(), instance->m_words.size(), words);
        if (provider) {
            provider->ReleaseInstance(*this, *instance);
        } else {
            Destroy(instance->Owner());
        }
        return nullptr;
    }
    if (!instance->Owner().IsActive()) instance->Owner().SetActive(true);
    // Registering resets every word to its initial value, so anything written to the instance's
    // fields before this point is lost.
    core.Register(*instance, NetworkId{core.nextId++}, inputAuthority, index, core.SnapshotTick());
    // Runs when the fields hold their initial values and before OnNetworkSpawned, so the hooks
    // already see what the callback sets.
    if (beforeSpawned) {
        Guarded(instance, "a before-spawn callback", [&] { beforeSpawned(*this, *instance); });
    }
    core.ActivateSpawned(*instance);
    return instance;
}

// The final state is copied first, because RetireObject clears the object's id and may destroy it.
// The copy, marked as despawned, is queued under the snapshot tick and still counts toward the
// limits in Spawn.
void Runner::Despawn(NetworkObject& object) {
    detail::RunnerCore& core = *m_core;
    if (!IsServer() || !object.IsSpawned() || object.m_runner.Get() != this) {
        LogError("only the host despawns {}, and only its own", object.Owner().Name());
        return;
    }
    detail::ObjectState final = core.StateOf(object);
    final.despawned = true;
    core.despawned.emplace_back(core.SnapshotTick(), std::move(final));
    core.RetireObject(object, true);
}

namespace detail {

double RunnerCore::TickMs() const { return 1000.0 / std::max(1, Config().m_tickRate); }

// Ticks per snapshot, which need not be whole: 60 ticks and 20 sends per second give 3, and 30
// ticks with 20 sends give 1.5.
double RunnerCore::SnapshotInterval() const {
    return static_cast<double>(std::max(1, Config().m_tickRate)) / Config().SnapshotSendRate();
}

// The phase shifts the pattern, so that different phases can send on different ticks.
bool RunnerCore::SnapshotDue(Tick tick, std::int32_t phase) const {
    // The sends of `rate` in every `ticks` fall where the count of them so far steps up.
    const std::int64_t ticks = std::max(1, Config().m_tickRate);
    // With 30 ticks and 20 sends, at = 1 gives 20 / 30 = 0 and no send, at = 2 gives 40 / 30 = 1
    // and a send, at = 3 gives 60 / 30 = 2 and a send, and at = 4 gives 80 / 30 = 2 and none: two
    // sends in every three ticks.
    const std::int64_t rate = Config().SnapshotSendRate();
    // At least 1, so that at - 1 is not negative and the division rounds down on both sides. The
    // 64-bit type keeps the product from overflowing at high ticks.
    const std::int64_t at = std::max<std::int64_t>(1, std::int64_t{tick} + phase);
    return at * rate / ticks != (at - 1) * rate / ticks;
}

NetworkObject* RunnerCore::Find(NetworkId id) const {
    const auto found = objects.find(id.raw);
    return found != objects.end() ? found->second.Get() : nullptr;
}

// Binds an object to this runner and puts its state back to the start. A negative template index
// marks a scene object, which RetireObject neither releases nor destroys. No hook runs here;
// ActivateSpawned calls them, so that a caller can finish its own set-up in between.
void RunnerCore::Register(NetworkObject& object, NetworkId id, PlayerRef inputAuthority, int templateIndex,
                          Tick spawnTick) {
    if (object.m_behaviours.empty() && object.m_words.empty()) object.CollectBehaviours();
    object.m_runner = &runner;
    object.m_id = id;
    object.m_inputAuthority = inputAuthority;
    object.m_templateIndex = templateIndex;
    object.m_spawnTick = spawnTick;
    object.m_isSceneObject = templateIndex < 0;
    // An instance may come from a pool with words of an earlier life, and words that no field
    // writes must start at zero as well.
    std::ranges::fill(object.m_words, 0);
    for (NetworkBehaviour* behaviour : object.m_behaviours) {
        behaviour->m_isSpawned = true;
        for (FieldBase* field : behaviour->m_fields) field->WriteInitial(behaviour->Words());
        const std::span<const Word> initial = behaviour->Words();
        // The initial values count as seen, so they raise no change handler. A value set later,
        // even by the before-spawn callback, differs from them and does.
        behaviour->m_seen.assign(initial.begin(), initial.end());
    }
    objects[id.raw] = &object;
}

void RunnerCore::ActivateSpawned(NetworkObject& object) {
    for (NetworkBehaviour* behaviour : object.m_behaviours) {
        Guarded(behaviour, "OnNetworkSpawned", [&] { behaviour->OnNetworkSpawned(); });
    }
}

// Takes an object out of the session. The hooks run first, while the object still has its id, its
// runner and its place in the map, so they can still use them. hasState is passed on to them: true
// from Despawn, false from DespawnEverything.
void RunnerCore::RetireObject(NetworkObject& object, bool hasState) {
    const Ref<NetworkObject> keep = &object;
    for (NetworkBehaviour* behaviour : object.m_behaviours) {
        Guarded(behaviour, "OnNetworkDespawned", [&] { behaviour->OnNetworkDespawned(hasState); });
    }
    // A hook may destroy the object itself. The Ref is then empty, and the object must not be
    // touched again.
    if (!keep) return;
    objects.erase(object.m_id.raw);
    previousWords.erase(object.m_id.raw);
    for (PlayerState& each : players) {
        if (each.playerObject == object.m_id) each.playerObject = {};
    }
    // Loops over behaviours in RunTick, RunRender and RunChangeHandlers test this flag, so a
    // despawn in the middle of a hook stops further calls.
    for (NetworkBehaviour* behaviour : object.m_behaviours) behaviour->m_isSpawned = false;
    object.m_runner = nullptr;
    object.m_id = {};
    object.m_inputAuthority = {};
    // m_templateIndex is left as it was. That is how RegisterSceneObjects tells a released
    // instance of a template from an object of the scene.
    if (object.m_isSceneObject) return;
    if (const Ref<INetworkObjectProvider> provider = runner.Owner().GetComponent<INetworkObjectProvider>()) {
        provider->ReleaseInstance(runner, object);
    } else {
        Destroy(object.Owner());
    }
}

// Gathers the scene's own networked objects, inactive ones included. Those already spawned or
// bound to a runner, made from a template, or kept by the provider are left out.
void RunnerCore::RegisterSceneObjects() {
    std::vector<NetworkObject*> found;
    const Ref<INetworkObjectProvider> provider = runner.Owner().GetComponent<INetworkObjectProvider>();
    const auto take = [&](const std::vector<Ref<NetworkObject>>& candidates) {
        for (const Ref<NetworkObject>& each : candidates) {
            if (!each || each->IsSpawned() || each->m_templateIndex >= 0 || each->m_runner) continue;
            if (provider && provider->IsKeptInstance(*each)) continue;
            found.push_back(each.Get());
        }
    };
    if (sceneRoot) {
        take(sceneRoot->GetComponentsInChildren<NetworkObject>(Inactive::Include));
    } else {
        take(FindComponents<NetworkObject>(Inactive::Include));
    }
    // Sorting by path makes the numbering independent of the order of the search, so the same set
    // of paths gets the same ids. The third path in order gets 0x40000002.
    std::ranges::sort(found, {}, [](const NetworkObject* object) { return object->Owner().Path(); });
    for (std::size_t i = 0; i < found.size(); ++i) {
        Register(*found[i], NetworkId{0x40000000U + static_cast<std::uint32_t>(i)}, {}, -1, tick);
    }
    // Hooks wait until all objects are registered, so that a hook can already find any other scene
    // object.
    for (NetworkObject* object : found) ActivateSpawned(*object);
}

// Works on a copy, since RetireObject erases from the map and its hooks may retire or destroy
// other objects of the list.
void RunnerCore::DespawnEverything() {
    std::vector<Ref<NetworkObject>> all;
    for (const auto& [id, object] : objects) all.push_back(object);
    for (const Ref<NetworkObject>& object : all) {
        if (object && object->IsSpawned()) RetireObject(*object, false);
    }
    objects.clear();
    previousWords.clear();
}

ObjectState RunnerCore::StateOf(const NetworkObject& object) const {
    ObjectState state;
    state.id = object.m_id;
    state.templateIndex = object.m_templateIndex;
    state.inputAuthority = object.m_inputAuthority;
    state.spawnTick = object.m_spawnTick;
    // The pose is that of the moment of the call, not the one given at the spawn.
    state.spawnPosition = object.Owner().Position();
    state.spawnRotation = object.Owner().Rotation();
    state.words = object.m_words;
    return state;
}

RunnerCore::~RunnerCore() {
    // The transport's last goodbyes go out before the relay in front of a host closes, which hands on what it holds.
    transport.reset();
    relay.reset();
}

// The network comes first, so that the ticks work with what has just arrived. The flush comes
// last, so that what the ticks, the render and the handlers sent goes out in the same frame.
void RunnerCore::Update() {
    ServiceNetwork();
    if (phase == Phase::Running) {
        if (IsHost()) {
            HostTicks();
        } else {
            ClientTicks();
        }
        // A tick can end the session, so the phase is tested again before any render hook runs.
        if (phase == Phase::Running) {
            RunRender();
            RunChangeHandlers();
        }
    }
    if (transport) transport->Flush();
    UpdateRates();
}

// The lobby is served even when there is no transport. Both event lists are members that are
// cleared and filled anew on each call.
void RunnerCore::ServiceNetwork() {
    if (relay) relay->Pump();
    if (lobby) {
        lobbyEvents.clear();
        lobby->Service(lobbyEvents);
        HandleLobbyEvents();
    }
    RelistRoom();
    if (!transport) return;
    transportEvents.clear();
    transport->Service(transportEvents);
    for (const TransportEvent& event : transportEvents) {
        // Handling one event can end the session; the events after it are then dropped.
        if (phase == Phase::Ended) break;
        if (IsHost()) {
            HostReceive(event);
        } else {
            ClientReceive(event);
        }
    }
    if (phase != Phase::Ended) {
        if (IsHost()) {
            HostDropStrangers();
        } else {
            ClientReceived();
        }
        HandleRefusals();
    }
    statistics.rejectedDatagrams = transport->Statistics().rejected;
}

// Runs one tick in passes: each hook runs for all objects before the next hook starts. A forward
// tick covers every object, a resimulated one only those that this peer simulates. The list is
// fixed at the start, so an object spawned by a hook first ticks in the next one, and an object
// despawned by a hook is skipped from then on.
void RunnerCore::RunTick(bool forward) {
    isForward = forward;
    isResimulation = !forward;
    inTick = true;
    std::vector<Ref<NetworkObject>> ticking;
    for (const auto& [id, object] : objects) {
        if (!object) continue;
        const bool simulated = IsHost() || object->HasInputAuthority();
        if (!forward && !simulated) continue;
        // Copied before any hook writes, this is the state of tick - 1 that TryGetRenderWords
        // blends from.
        previousWords[id] = object->m_words;
        ticking.push_back(object);
    }
    for (const Ref<NetworkObject>& object : ticking) {
        if (!object || !object->IsSpawned()) continue;
        for (NetworkBehaviour* behaviour : object->m_behaviours) {
            if (behaviour->m_isSpawned) {
                Guarded(behaviour, "OnBeforeNetworkTick", [&] { behaviour->OnBeforeNetworkTick(); });
            }
        }
    }
    for (const Ref<NetworkObject>& object : ticking) {
        if (!object || !object->IsSpawned()) continue;
        for (NetworkBehaviour* behaviour : object->m_behaviours) {
            if (behaviour->m_isSpawned) Guarded(behaviour, "OnNetworkTick", [&] { behaviour->OnNetworkTick(); });
        }
    }
    // Physics steps between OnNetworkTick and OnAfterNetworkTick, so the later hook sees the
    // result. A resimulated tick takes no step, since the step is not limited to the objects being
    // resimulated.
    if (forward && runner.SimulatesPhysics()) Physics::Step(Config().TickDuration());
    for (const Ref<NetworkObject>& object : ticking) {
        if (!object || !object->IsSpawned()) continue;
        for (NetworkBehaviour* behaviour : object->m_behaviours) {
            if (behaviour->m_isSpawned) {
                Guarded(behaviour, "OnAfterNetworkTick", [&] { behaviour->OnAfterNetworkTick(); });
            }
        }
    }
    if (forward) {
        // Raised before the recording, so that listeners can still change what is recorded for
        // this tick. Resimulated ticks record nothing.
        lag.OnBeforeHitboxRegistration.Raise();
        lag.Record(tick);
    }
    // Outside a tick the flags read as forward. RouteRpc drops calls while isResimulation is set,
    // so leaving it set would silence calls made between ticks.
    isForward = true;
    isResimulation = false;
    inTick = false;
}

void RunnerCore::RunRender() {
    std::vector<Ref<NetworkObject>> all;
    for (const auto& [id, object] : objects) all.push_back(object);
    for (const Ref<NetworkObject>& object : all) {
        if (!object || !object->IsSpawned()) continue;
        for (NetworkBehaviour* behaviour : object->m_behaviours) {
            if (behaviour->m_isSpawned) Guarded(behaviour, "OnNetworkRender", [&] { behaviour->OnNetworkRender(); });
        }
    }
}

// Compares each field's words with those last seen and reports the difference once, however many
// ticks ran in the frame. A value that changed and changed back raises nothing.
void RunnerCore::RunChangeHandlers() {
    std::vector<Ref<NetworkObject>> all;
    for (const auto& [id, object] : objects) all.push_back(object);
    std::vector<Word> old;
    for (const Ref<NetworkObject>& object : all) {
        if (!object || !object->IsSpawned()) continue;
        for (NetworkBehaviour* behaviour : object->m_behaviours) {
            if (!behaviour->m_isSpawned) continue;
            const std::span<const Word> words = std::as_const(*behaviour).Words();
            // When the sizes differ there is nothing to compare with, so the current words count
            // as seen and no handler runs.
            if (behaviour->m_seen.size() != words.size()) behaviour->m_seen.assign(words.begin(), words.end());
            for (FieldBase* field : behaviour->m_fields) {
                // The handler of an earlier field may have despawned the behaviour.
                if (!behaviour->m_isSpawned) break;
                const auto now = words.subspan(field->Offset(), field->WordCount());
                Word* seen = behaviour->m_seen.data() + field->Offset();
                if (std::memcmp(now.data(), seen, now.size_bytes()) == 0) continue;
                old.assign(seen, seen + now.size());
                // Updated before the handler runs. If the handler writes to its own field again,
                // that change differs from the seen words and is reported in the next frame.
                // Fields without a handler are kept up to date too.
                std::memcpy(seen, now.data(), now.size_bytes());
                if (field->HasChangeHandler()) Guarded(behaviour, "a change handler", [&] { field->Changed(old); });
            }
        }
    }
}

// Copies the transport's totals each frame, but works out the rates only over windows of at least
// a second. 5000 bytes in a window of 1250 ms give 4000 bytes per second.
void RunnerCore::UpdateRates() {
    if (!transport) return;
    const TransportStatistics& totals = transport->Statistics();
    statistics.bytesSent = totals.bytesSent;
    statistics.bytesReceived = totals.bytesReceived;
    statistics.datagramsSent = totals.datagramsSent;
    statistics.datagramsReceived = totals.datagramsReceived;
    const std::uint64_t now = Now();
    // Zero means that no window is open. The first call only notes the totals, so earlier traffic
    // does not count toward the rate.
    if (rateWindowStartMs == 0) {
        rateWindowStartMs = now;
        rateWindowSent = totals.bytesSent;
        rateWindowReceived = totals.bytesReceived;
        return;
    }
    const std::uint64_t elapsed = now - rateWindowStartMs;
    if (elapsed < 1000) return;
    const float seconds = static_cast<float>(elapsed) / 1000.0f;
    statistics.upBytesPerSecond = static_cast<float>(totals.bytesSent - rateWindowSent) / seconds;
    statistics.downBytesPerSecond = static_cast<float>(totals.bytesReceived - rateWindowReceived) / seconds;
    rateWindowStartMs = now;
    rateWindowSent = totals.bytesSent;
    rateWindowReceived = totals.bytesReceived;
}

// Clears the rates and the traffic breakdown. The next UpdateRates opens a new window from the
// totals of that moment.
void RunnerCore::RestartRates() {
    rateWindowStartMs = 0;
    statistics.upBytesPerSecond = 0;
    statistics.downBytesPerSecond = 0;
    statistics.sentByKind = {};
    statistics.receivedByKind = {};
    statistics.snapshotHeaderBytes = 0;
    templateTraffic.clear();
    sceneObjectTraffic.clear();
}

// Only a message that the transport accepts is counted. Peer 0 stands for no peer and is refused.
bool RunnerCore::SendTo(PeerId peer, Channel channel, const ByteWriter& message, bool keepOrder) {
    if (!transport || peer == 0 || !transport->Send(peer, channel, message.View(), keepOrder)) return false;
    TrafficCount& count = statistics.sentByKind[static_cast<int>(TrafficKindOf(message.View()))];
    // The session's overhead is added to each message here and in CountReceived, so both
    // directions compare alike.
    count.bytes += message.Size() + SecureSession::Overhead;
    ++count.messages;
    return true;
}

void RunnerCore::CountReceived(std::span<const std::uint8_t> message) {
    TrafficCount& count = statistics.receivedByKind[static_cast<int>(TrafficKindOf(message))];
    count.bytes += message.size() + SecureSession::Overhead;
    ++count.messages;
}

// Splits a snapshot message among the objects it carried, by template or by scene object. The
// entry sizes are used up, so each message is counted once.
void RunnerCore::CountEntries(std::size_t messageBytes) {
    std::size_t entryBytes = 0;
    for (const SnapshotEntrySize& entry : entrySizes) {
        entryBytes += entry.bytes;
        TrafficCount* count = nullptr;
        if (entry.templateIndex >= 0) {
            const auto index = static_cast<std::size_t>(entry.templateIndex);
            if (templateTraffic.size() <= index) templateTraffic.resize(index + 1);
            count = &templateTraffic[index];
        } else {
            count = &sceneObjectTraffic[entry.id.raw];
        }
        count->bytes += entry.bytes;
        ++count->messages;
    }
    // What the entries do not explain counts as header: a message of 900 bytes with 850 in entries
    // adds 50. The minimum keeps the unsigned difference from wrapping when the entries add up to
    // more than the message.
    statistics.snapshotHeaderBytes += messageBytes - std::min(messageBytes, entryBytes);
    entrySizes.clear();
}

// Calls are numbered from 1, so 0 and anything above the count are refused. False means an unknown
// call or arguments that do not decode.
bool RunnerCore::InvokeCall(NetworkBehaviour& target, std::uint16_t index, std::span<const Word> arguments,
                            const RpcInfo& info) {
    if (index == 0 || index > target.m_rpcs.size()) return false;
    // Starts as true, so only a false returned by Invoke counts as bad arguments. A handler that
    // throws leaves it unchanged.
    bool decoded = true;
    Guarded(&target, "a remote call", [&] { decoded = target.m_rpcs[index - 1]->Invoke(info, arguments); });
    return decoded;
}

namespace {

// A host that also has input authority matches either rule. A proxy is a peer that is neither, so
// the host is never one.
bool IsTarget(RpcTargets targets, bool isHost, bool isInputAuthority) {
    return (isHost && Has(targets, RpcTargets::StateAuthority)) ||
           (isInputAuthority && Has(targets, RpcTargets::InputAuthority)) ||
           (!isHost && !isInputAuthority && Has(targets, RpcTargets::Proxies));
}

bool MaySend(RpcSources sources, bool isHost, bool isInputAuthority) {
    return (isHost && Has(sources, RpcSources::StateAuthority)) ||
           (isInputAuthority && Has(sources, RpcSources::InputAuthority)) ||
           (!isHost && !isInputAuthority && Has(sources, RpcSources::Proxies));
}

}  // namespace

// Decides where a call goes and returns whether the caller must run it itself. The source rule is
// checked before anything is sent. The host forwards to the other targets directly; a client sends
// a single message to the host.
bool RunnerCore::RouteRpc(RpcBase& rpc, PlayerRef onlyTo, std::span<const Word> arguments, RpcInfo& local) {
    NetworkBehaviour& behaviour = rpc.Owner();
    if (isResimulation) return false;
    const bool isInputAuthority = behaviour.HasInputAuthority();
    if (!MaySend(rpc.Sources(), IsHost(), isInputAuthority)) {
        const RefusedCall refused{behaviour, rpc.Index(), localPlayer};
        Refuse(0, RefusalReason::NotASource, &refused);
        return false;
    }
    local = {localPlayer, tick, true, rpc.Channel()};
    // Without onlyTo every target counts; with it the caller runs the call only when it names
    // itself.
    const bool runsHere = IsTarget(rpc.Targets(), IsHost(), isInputAuthority) && (!onlyTo || onlyTo == localPlayer);
    if (IsHost()) {
        HostForward(behaviour, rpc, localPlayer, onlyTo, localPlayer, arguments);
        return runsHere;
    }
    // A caller with input authority does not count itself as another target. If it makes a call
    // aimed at InputAuthority alone, nothing is sent and the handler runs here.
    const bool othersAreTargets = Has(rpc.Targets(), RpcTargets::StateAuthority) ||
                                  Has(rpc.Targets(), RpcTargets::Proxies) ||
                                  (!isInputAuthority && Has(rpc.Targets(), RpcTargets::InputAuthority));
    // A call that a client addresses to itself stays local.
    if (othersAreTargets && (!onlyTo || onlyTo != localPlayer)) {
        ByteWriter message;
        Write(message, CallToHostMessage{{behaviour.NetObject().Id(), behaviour.m_index},
                                         static_cast<std::uint16_t>(rpc.Index()),
                                         onlyTo,
                                         tick,
                                         {arguments.begin(), arguments.end()}});
        SendTo(server, rpc.Channel() == RpcChannel::Reliable ? Channel::Reliable : Channel::Unreliable, message);
    }
    return runsHere;
}

bool RouteRpc(RpcBase& rpc, PlayerRef onlyTo, std::span<const Word> arguments, RpcInfo& localInfo) {
    NetworkBehaviour& behaviour = rpc.Owner();
    // Checked first because the core is reached through the behaviour's runner, which RetireObject
    // clears.
    if (!behaviour.IsSpawned()) {
        LogError("call {} of {} made while it is not spawned", rpc.Index(), behaviour.DebugName());
        return false;
    }
    return behaviour.Runner().m_core->RouteRpc(rpc, onlyTo, arguments, localInfo);
}

}  // namespace detail

}  // namespace engine::net
