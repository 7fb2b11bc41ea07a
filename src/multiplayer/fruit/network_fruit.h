#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/types/slice_info.h"
#include "engine/net/networked.h"
#include "gameplay/fruit/fruit_types.h"
#include "multiplayer/fruit/fruit_flight.h"

namespace engine {
class Rigidbody;
}
namespace engine::net {
class NetworkTransform;
}

namespace orvex {

class FruitConfig;
class NetworkGrabbable;
class NetworkSocket;
class SyncedFruit;

/// A fruit that every player of a session shares. The host spawns it and owns it: it decides on every cut, pulls it
/// down by its own gravity each tick and despawns it once it has flown too far. A player who cuts it sees the cut at
/// once, and sees it taken back when the host's state says that it did not count; everyone else sees it when the
/// host's despawn arrives. Its view is the `SyncedFruit` on the same object.
///
/// A cut in a session is reported here alone, by `OnSliced`: the view raises none of `Fruit`'s events, so nothing
/// that scores, counts or teaches hears of it.
class NetworkFruit : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkFruit, NetworkBehaviour);

public:
    template <class T>
    using Networked = engine::net::Networked<T>;

    // Written by the host before the spawn, and never again.

    /// The fruit's kind, as its place in `FruitConfigHolder`'s list; -1 for none.
    Networked<std::int32_t> SelectedFruitConfigIndex{this, -1};
    Networked<FruitSliceDirection> SliceDirection{this, FruitSliceDirection::None};

    // The cut that the host accepted.

    Networked<bool> IsSliced{this, false};
    Networked<Vec3> SlicePosition{this};
    Networked<Vec3> SliceVelocity{this};
    Networked<Vec3> SliceNormal{this};  ///< Of the cut's plane.

    // How it flies freely, from the pose that the networked transform holds: the host writes it when the flight begins
    // and again only when its body strays from it, and every peer places the fruit by it meanwhile.

    /// The tick at whose end the fruit stood at the transform's pose; 0 before its first flight, and minus the tick at
    /// which it stopped flying, after that.
    Networked<std::int32_t> FlightTick{this};
    Networked<Vec3> FlightVelocity{this};  ///< Metres a second.
    /// Metres a second squared: its gravity, or while it lies or rolls on something what its last tick gained.
    Networked<Vec3> FlightAcceleration{this};
    Networked<Vec3> FlightSpin{this};       ///< Radians a second.
    Networked<float> FlightSpinDrag{this};  ///< The share of the turn lost each second.

    /// The kind that `SelectedFruitConfigIndex` names; none when the index names no entry of the list.
    Ref<FruitConfig> SelectedFruitConfig() const;

    /// One cut. Only its view calls it, from `SyncedFruit::Slice`.
    void Slice(const SliceInfo& sliceInfo);

    /// The force that the host adds to its body every tick. The spawner that launches it sets it.
    Vec3 Gravity() const { return m_gravity; }
    void SetGravity(Vec3 gravity) { m_gravity = gravity; }

    /// The tick at which this peer showed a cut of it; -1 while it shows none.
    int TickSlicedLocally() const { return m_tickSlicedLocally; }
    /// The flights that this peer knows of since its spawn, oldest first.
    const std::vector<FruitFlight>& Flights() const { return m_flights; }
    /// Whether this peer places it by its flights instead of the networked transform: once it has flown, unless this
    /// peer predicts it.
    bool IsPlacedByFlight() const;
    /// The socket that holds it, such as a player's head: every peer places it on the socket, and its pose changes no
    /// state meanwhile. Looked for while it has not flown.
    Ref<NetworkSocket> HoldingSocket();

    Ref<orvex::SyncedFruit> SyncedFruit() const { return m_syncedFruit; }
    Ref<engine::net::NetworkTransform> NetworkTransform() const { return m_networkTransform; }
    /// Optional: a fruit that a hand can take.
    Ref<orvex::NetworkGrabbable> NetworkGrabbable() const { return m_networkGrabbable; }
    bool HasNetworkGrabbable() const { return static_cast<bool>(m_networkGrabbable); }

    /// Every cut that counts here: on the host those it accepted, on the cutter's device the one it shows.
    Event<const SliceInfo&> OnSliced;
    /// On every peer, with its final state still readable.
    Event<NetworkFruit&> OnDespawned;

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    void OnAfterNetworkTick() override;
    void OnNetworkRender() override;

    /// On the host, after a tick: begins, renews or ends the flight, by how its body moves now.
    void FollowBody();
    /// A fruit that a hand can take goes by its networked transform, which the hands place.
    bool FollowsItsTransform() const;
    /// Whether its body flies freely now: dynamic, stepped by the ticks, and held by nobody.
    bool FliesFreely() const;
    /// Writes a new flight from where its body stands now.
    void BeginFlight(engine::net::Tick tick, const engine::Rigidbody& body);
    /// Takes the flight that the state holds into this peer's list, and its end.
    void ReadFlight();
    const FruitFlight* FlightAt(double tick) const;
    /// Puts it there for this frame.
    void Show(Vec3 position, Quat rotation);
    /// Its pose at a tick by the flight that covers it; false for none.
    bool FlightPoseAt(engine::net::Tick tick, Vec3& position, Quat& rotation) const;
    /// Its pose at a tick: by the flight that covers it, else as the state had it.
    void Place(engine::net::Tick tick, Vec3 statePosition, Quat stateRotation, Vec3& position, Quat& rotation) const;

    /// On the host: whether the cutting player saw the world before this fruit was in it.
    bool IsSeenBeforeSpawn(const SliceInfo& sliceInfo) const;
    engine::net::Tick CurrentTick() const;
    Routine DespawnFruitIfOutOfBounds();

    float m_outOfBoundCheckTime = 1;   ///< Game seconds between two looks.
    float m_outOfBoundDistance = 100;  ///< Metres from where it was one frame after its spawn.
    float m_outOfBoundDistanceSqr = 0;
    Vec3 m_gravity;  ///< Newtons, in world space.
    int m_tickSlicedLocally = -1;
    int m_spawnTick = 0;  ///< On this peer; 0 when the runner has no simulation.
    std::vector<FruitFlight> m_flights;
    Ref<NetworkSocket> m_socket;
    engine::net::Tick m_nextSocketLook = 0;
    // On the host: the body's pose after the last tick.
    Vec3 m_tickPosition{};
    Quat m_tickRotation{};
    /// Its body's velocity and spin after each of the last ticks, oldest first.
    std::array<std::pair<Vec3, Vec3>, 4> m_lastMotions{};

    Ref<orvex::SyncedFruit> m_syncedFruit;
    Ref<engine::net::NetworkTransform> m_networkTransform;
    Ref<orvex::NetworkGrabbable> m_networkGrabbable;
    Ref<engine::Rigidbody> m_rigidbody;
    RoutineHandle m_outOfBoundsWatch;
};

}  // namespace orvex
