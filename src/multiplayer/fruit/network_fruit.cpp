#include "multiplayer/fruit/network_fruit.h"

#include <algorithm>
#include <cmath>

#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_config_holder.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_socket.h"
#include "multiplayer/session/network_tick_extensions.h"

namespace orvex {

using engine::net::NetworkTransform;
using engine::net::PlayerRef;
using engine::net::Tick;

namespace {

/// How far the host's body may stray from its flight before the host writes a new one.
constexpr float kFlightStray = 0.003f;    ///< Metres.
constexpr float kFlightTurnStray = 0.5f;  ///< Degrees.
/// Slower than this, a fruit whose speed did not change as its gravity would have it lies or rolls on something.
constexpr float kLyingSpeed = 1;  ///< Metres a second.
/// Enough to place it while a client's view lags behind the newest of them.
constexpr std::size_t kFlightsKept = 4;
/// A fruit that no socket holds looks for one every tick for a second after its spawn, then every half second.
constexpr Tick kSocketLookTicks = 15;
constexpr Tick kSocketLookEveryTick = 30;

}  // namespace

DESCRIBE_TYPE(NetworkFruit) {
    FIELD(m_outOfBoundCheckTime);
    FIELD(m_outOfBoundDistance);
    FIELD(m_gravity);
}

void NetworkFruit::OnCreate() {
    m_outOfBoundDistanceSqr = Square(m_outOfBoundDistance);
    m_syncedFruit = GetComponent<orvex::SyncedFruit>();
    m_networkTransform = GetComponent<engine::net::NetworkTransform>();
    m_networkGrabbable = GetComponent<orvex::NetworkGrabbable>();
    m_rigidbody = GetComponent<engine::Rigidbody>();
}

Ref<FruitConfig> NetworkFruit::SelectedFruitConfig() const {
    const Ref<FruitConfigHolder> holder = FruitConfigHolder::Instance;
    if (!holder || !IsSpawned()) return nullptr;
    const auto& configs = holder->FruitConfigs();
    const std::int32_t index = SelectedFruitConfigIndex;
    return index >= 0 && index < std::ssize(configs) ? configs[index] : nullptr;
}

Tick NetworkFruit::CurrentTick() const { return Runner().IsRunning() ? Runner().CurrentTick() : 0; }

void NetworkFruit::OnNetworkSpawned() {
    // A client takes the host's words as they came: one that was cut in the tick of its spawn arrives cut.
    if (HasStateAuthority()) {
        IsSliced = false;
        FlightTick = 0;
    }
    m_tickSlicedLocally = -1;
    m_flights.clear();
    m_socket = nullptr;
    m_nextSocketLook = 0;
    m_lastMotions = {};
    if (m_syncedFruit) {
        if (const Ref<FruitConfig> config = SelectedFruitConfig()) {
            m_syncedFruit->Init(config, SliceDirection);
            m_syncedFruit->MeshRenderer()->SetEnabled(true);
        } else {
            // A kind that this device does not know: nothing to show, and nothing to cut.
            m_syncedFruit->MeshRenderer()->SetEnabled(false);
            m_syncedFruit->SliceableObject()->SetEnabled(false);
        }
    }
    m_spawnTick = CurrentTick();
    if (HasStateAuthority()) m_outOfBoundsWatch = StartRoutine(DespawnFruitIfOutOfBounds());
}

void NetworkFruit::OnNetworkDespawned(bool hasState) {
    m_outOfBoundsWatch.Stop();
    OnDespawned.Raise(*this);
    if (hasState && IsSliced && m_tickSlicedLocally == -1 && m_syncedFruit && SelectedFruitConfig()) {
        m_syncedFruit->ShowSlicedVisuals(SlicePosition, SliceVelocity, SliceNormal);
    }
    m_flights.clear();
    m_socket = nullptr;
    if (m_networkTransform) {
        m_networkTransform->SetInterpolationSource(NetworkTransform::InterpolationSource::Auto);
        m_networkTransform->SetPoseImplied(false);
    }
}

void NetworkFruit::OnNetworkTick() {
    if (HasStateAuthority() && m_syncedFruit) {
        if (const Ref<engine::Rigidbody> body = m_syncedFruit->Rigidbody()) body->AddForce(m_gravity);
    }
    if (m_tickSlicedLocally >= 0 && !IsSliced && Runner().LatestServerTick() > m_tickSlicedLocally) {
        // The host's state is newer than the cut and does not have it: the host did not take it.
        if (m_syncedFruit) m_syncedFruit->RevertSlicedVisuals();
        m_tickSlicedLocally = -1;
        if (m_networkGrabbable) m_networkGrabbable->SetIsDespawning(false);
    }
}

bool NetworkFruit::IsPlacedByFlight() const { return IsSpawned() && !m_flights.empty() && !HasInputAuthority(); }

bool NetworkFruit::FollowsItsTransform() const { return !m_networkTransform || m_networkGrabbable; }

Ref<NetworkSocket> NetworkFruit::HoldingSocket() {
    if (!IsSpawned() || FollowsItsTransform()) return nullptr;
    const engine::net::NetworkId id = NetObject().Id();
    if (m_socket && m_socket->IsSpawned() && m_socket->CurrentObject.Get() == id) return m_socket;
    m_socket = nullptr;
    const Tick now = CurrentTick();
    if (!m_flights.empty() || now < m_nextSocketLook) return nullptr;
    m_nextSocketLook = now - m_spawnTick < kSocketLookEveryTick ? now + 1 : now + kSocketLookTicks;
    // A socket on an object that is switched off still holds what it holds.
    for (const Ref<NetworkSocket>& socket : FindComponents<NetworkSocket>(Inactive::Include)) {
        if (socket->IsSpawned() && socket->CurrentObject.Get() == id) m_socket = socket;
    }
    return m_socket;
}

bool NetworkFruit::FliesFreely() const {
    const Ref<engine::Rigidbody> body = m_syncedFruit ? m_syncedFruit->Rigidbody() : nullptr;
    return body && !FollowsItsTransform() && !body->IsKinematic() && Runner().SimulatesPhysics() &&
           NetObject().InputAuthority().IsNone() && !IsSliced;
}

void NetworkFruit::OnAfterNetworkTick() {
    if (HasStateAuthority() && Runner().IsForward()) FollowBody();
}

void NetworkFruit::FollowBody() {
    const Tick now = Runner().CurrentTick();
    m_tickPosition = Owner().Position();
    m_tickRotation = Owner().Rotation();
    const Ref<engine::Rigidbody> body = m_syncedFruit ? m_syncedFruit->Rigidbody() : nullptr;
    const bool onSocket = static_cast<bool>(HoldingSocket());
    if (!onSocket && FliesFreely() && now > 0) {
        const FruitFlight* flight = FlightTick > 0 && !m_flights.empty() ? &m_flights.back() : nullptr;
        Vec3 position{};
        Quat rotation{};
        if (flight) flight->PoseAt(now, Runner().DeltaTime(), position, rotation);
        if (!flight || Distance(position, m_tickPosition) > kFlightStray ||
            Angle(rotation, m_tickRotation) > kFlightTurnStray) {
            BeginFlight(now, *body);
        }
    } else if (FlightTick > 0) {
        FlightTick = -now;
    }
    if (IsPlacedByFlight() && FlightTick <= 0 && !onSocket && m_networkTransform) {
        // The transform stands aside once the fruit has flown: between flights this keeps the state's pose.
        m_networkTransform->Position = m_tickPosition;
        m_networkTransform->Rotation = Normalized(m_tickRotation);
    }
    std::ranges::rotate(m_lastMotions, m_lastMotions.begin() + 1);
    m_lastMotions.back() = {body ? body->Velocity() : kZero, body ? body->AngularVelocity() : kZero};
    ReadFlight();
    if (!FollowsItsTransform()) m_networkTransform->SetPoseImplied(IsPlacedByFlight() || onSocket);
}

void NetworkFruit::BeginFlight(Tick tick, const engine::Rigidbody& body) {
    const Vec3 velocity = body.Velocity();
    const Vec3 spin = body.AngularVelocity();
    const Vec3 gravity = body.Mass() > 0 ? m_gravity / body.Mass() : kZero;
    const float step = Runner().DeltaTime();
    // A slow fruit whose speed did not change as its gravity would have it lies or rolls on something: it goes on as
    // its last ticks went, taken over several against the jolts of its contacts. A fast one flies, also in the tick of
    // its launch, whose push came between two ticks.
    const auto [earlierVelocity, earlierSpin] = m_lastMotions.front();
    const float span = step * static_cast<float>(m_lastMotions.size());
    const Vec3 gained = (velocity - earlierVelocity) / span;
    const bool flies = Length(velocity) >= kLyingSpeed || Length(gained - gravity) <= Length(gravity) / 2;
    float spinDrag = body.AngularDrag();
    const float earlierRate = Length(earlierSpin), rate = Length(spin);
    if (!flies && rate > kTinyLength && rate <= earlierRate && Angle(spin, earlierSpin) < 1) {
        // A rolling fruit's turn slows as its roll does.
        spinDrag = (1 - std::pow(rate / earlierRate, 1 / static_cast<float>(m_lastMotions.size()))) / step;
    }
    m_networkTransform->Position = m_tickPosition;
    m_networkTransform->Rotation = Normalized(m_tickRotation);
    FlightTick = tick;
    FlightVelocity = velocity;
    FlightAcceleration = flies ? gravity : gained;
    FlightSpin = spin;
    FlightSpinDrag = spinDrag;
}

void NetworkFruit::ReadFlight() {
    const Tick tick = FlightTick;
    const Tick known = Runner().LatestServerTick();
    if (tick > 0 && !m_flights.empty() && m_flights.back().start == tick) {
        m_flights.back().confirmed = std::max(m_flights.back().confirmed, known);
    } else if (tick > 0 && m_networkTransform) {
        if (!m_flights.empty()) m_flights.back().end = std::min(m_flights.back().end, tick);
        FruitFlight& flight = m_flights.emplace_back();
        flight.start = tick;
        flight.confirmed = std::max(tick, known);
        flight.position = m_networkTransform->Position;
        flight.rotation = m_networkTransform->Rotation;
        flight.velocity = FlightVelocity;
        flight.acceleration = FlightAcceleration;
        flight.spin = FlightSpin;
        flight.spinDrag = FlightSpinDrag;
        if (m_flights.size() > kFlightsKept) m_flights.erase(m_flights.begin());
    } else if (tick < 0 && !m_flights.empty() && m_flights.back().end == FruitFlight::kUnended) {
        m_flights.back().end = -tick;
    }
}

const FruitFlight* NetworkFruit::FlightAt(double tick) const {
    for (auto flight = m_flights.rbegin(); flight != m_flights.rend(); ++flight) {
        if (flight->Covers(tick)) return &*flight;
    }
    return nullptr;
}

bool NetworkFruit::FlightPoseAt(Tick tick, Vec3& position, Quat& rotation) const {
    const FruitFlight* flight = FlightAt(tick);
    if (!flight) return false;
    const float step = Runner().DeltaTime();
    const FruitFlight* next = flight + 1;
    if (tick <= flight->confirmed || next == m_flights.data() + m_flights.size() || next->start != flight->end) {
        flight->PoseAt(tick, step, position, rotation);
        return true;
    }
    // Past what this peer knew of it: on the way to where the next one began.
    Vec3 lastPosition{}, nextPosition{};
    Quat lastRotation{}, nextRotation{};
    flight->PoseAt(flight->confirmed, step, lastPosition, lastRotation);
    next->PoseAt(next->start, step, nextPosition, nextRotation);
    const float share =
        static_cast<float>(tick - flight->confirmed) / static_cast<float>(next->start - flight->confirmed);
    position = Lerp(lastPosition, nextPosition, share);
    rotation = Slerp(lastRotation, nextRotation, share);
    return true;
}

void NetworkFruit::Place(Tick tick, Vec3 statePosition, Quat stateRotation, Vec3& position, Quat& rotation) const {
    if (FlightPoseAt(tick, position, rotation)) return;
    position = statePosition;
    rotation = stateRotation;
}

void NetworkFruit::OnNetworkRender() {
    ReadFlight();
    const Ref<NetworkSocket> socket = HoldingSocket();
    const bool placed = IsPlacedByFlight();
    if (FollowsItsTransform()) return;
    m_networkTransform->SetPoseImplied(placed || socket);
    if (socket) {
        // Where this peer shows the socket, which has rendered before it, as the older object.
        Show(socket->Owner().Position(), socket->Owner().Rotation());
        return;
    }
    if (!placed) return;
    // The moment that this peer shows: the host's last tick and the next, or a client's view of the host's past.
    const engine::net::Runner& runner = Runner();
    Tick from = runner.CurrentTick() - 1, to = runner.CurrentTick();
    float alpha = runner.LocalAlpha();
    if (!HasStateAuthority()) runner.RemoteView(from, to, alpha);
    const double now = static_cast<double>(from) + static_cast<double>(to - from) * alpha;
    Vec3 position = m_networkTransform->Position;
    Quat rotation = m_networkTransform->Rotation;
    Vec3 fromPosition{}, toPosition{};
    Quat fromRotation{}, toRotation{};
    float blend = 0;
    const auto before = static_cast<Tick>(std::floor(now));
    // Between the poses of two ticks, as the state would have had them: a flight that ends there, as it hits
    // something, has the pose of the next one at its end.
    if (FlightPoseAt(before, fromPosition, fromRotation) && FlightPoseAt(before + 1, toPosition, toRotation)) {
        const auto share = static_cast<float>(now - static_cast<double>(before));
        position = Lerp(fromPosition, toPosition, share);
        rotation = Slerp(fromRotation, toRotation, share);
    } else if (m_networkTransform->TryGetInterpolationData(fromPosition, fromRotation, toPosition, toRotation, blend)) {
        // The state holds a flight's first pose all through it.
        Place(from, fromPosition, fromRotation, fromPosition, fromRotation);
        Place(to, toPosition, toRotation, toPosition, toRotation);
        position = Lerp(fromPosition, toPosition, blend);
        rotation = Slerp(fromRotation, toRotation, blend);
    }
    Show(position, rotation);
}

void NetworkFruit::Show(Vec3 position, Quat rotation) {
    // On the host, the transform starts the next tick from where the body stood after the last one.
    Owner().SetPose(position, rotation);
}

bool NetworkFruit::IsSeenBeforeSpawn(const SliceInfo& sliceInfo) const {
    const engine::net::Runner& runner = Runner();
    const Tick now = runner.CurrentTick();
    // A player can only have seen what the host has simulated and still keeps.
    const Tick oldest = std::max<Tick>(1, now - runner.Config().m_lagCompensationTicks + 1);
    const Tick seen = NetworkTickExtensions::GetPlayerTick(runner, PlayerRef::FromIndex(sliceInfo.m_inputAuthority));
    return std::clamp(seen, std::min(oldest, now), now) < m_spawnTick;
}

void NetworkFruit::Slice(const SliceInfo& sliceInfo) {
    if (!IsSpawned()) return;
    if (HasStateAuthority() && IsSeenBeforeSpawn(sliceInfo)) return;
    const Tick now = CurrentTick();
    if (m_tickSlicedLocally >= 0 && m_tickSlicedLocally < now) return;

    SlicePosition = sliceInfo.m_slicedPosition;
    SliceVelocity = sliceInfo.m_velocity;
    SliceNormal = sliceInfo.m_slicePlane.normal;
    IsSliced = true;
    if (m_networkGrabbable) m_networkGrabbable->SetIsDespawning(true);
    m_tickSlicedLocally = now;

    if (m_syncedFruit) {
        m_syncedFruit->ShowSlicedVisuals(sliceInfo.m_slicedPosition, sliceInfo.m_velocity,
                                         sliceInfo.m_slicePlane.normal);
    }
    OnSliced.Raise(sliceInfo);
    // A client keeps it until the host's despawn reaches it, or until the cut is taken back.
    if (HasStateAuthority() && IsSpawned()) Runner().Despawn(NetObject());
}

Routine NetworkFruit::DespawnFruitIfOutOfBounds() {
    co_await NextFrame();
    const Vec3 spawnPosition = Owner().Position();
    while (IsSpawned()) {
        co_await Seconds(m_outOfBoundCheckTime);
        if (!IsSpawned()) break;
        if (DistanceSquared(Owner().Position(), spawnPosition) > m_outOfBoundDistanceSqr) {
            Runner().Despawn(NetObject());
            break;
        }
    }
}

}  // namespace orvex
