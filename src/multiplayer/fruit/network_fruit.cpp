#include "multiplayer/fruit/network_fruit.h"

#include <algorithm>

#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_config_holder.h"
#include "multiplayer/fruit/synced_fruit.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/session/network_tick_extensions.h"

namespace orvex {

using engine::net::NetworkTransform;
using engine::net::PlayerRef;
using engine::net::Tick;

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
    if (HasStateAuthority()) IsSliced = false;
    m_tickSlicedLocally = -1;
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
    if (m_networkTransform) m_networkTransform->SetInterpolationSource(NetworkTransform::InterpolationSource::Auto);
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
