#pragma once

#include <string>
#include <vector>

#include "core/types/slice_info.h"
#include "multiplayer/grabbing/grab_fixture.h"
#include "multiplayer/weapons/projectile_manager.h"

namespace orvex {

/// Shots that a test orders: in tick `tick`, the host and the shooter each fire `count` arrows into the shooter's
/// ring, as a bow's tick pass would.
struct ShotOrder {
    engine::net::PlayerRef shooter;
    engine::net::Tick tick = 0;
    Vec3 position{0};
    Vec3 velocity{0};
    int count = 1;
    int templateId = 0;  ///< 0: the test's arrow; 1: the game's.
};

/// On each player's object: carries out the orders of its player in its tick.
class TestShooter : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(TestShooter, NetworkBehaviour);

public:
    static inline PerRun<std::vector<ShotOrder>> orders;
    /// Makes the host believe that the shooter saw this tick; 0 leaves the shooter's own view.
    static inline PerRun<engine::net::Tick> forgedViewTick;

private:
    void OnNetworkTick() override;
};

/// Notes the cuts of the sliceable beside it, by peer.
class TestSliceCounter : public Component {
    DECLARE_TYPE(TestSliceCounter, Component);

public:
    struct Cut {
        bool onHost = false;
        engine::net::NetworkId target;
        std::string slicerId;
        int inputAuthority = 0;
    };
    static inline PerRun<std::vector<Cut>> cuts;
    /// The cuts on the host of that target; of every target without one.
    static int OnHost(engine::net::NetworkId target = {});

private:
    void OnCreate() override;
    void OnCut(const SliceInfo& cut);
};

/// On the host, moves its object by `offset` in tick `tick`, as a teleport that every peer sees.
class TestMover : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(TestMover, NetworkBehaviour);

public:
    static inline PerRun<engine::net::Tick> tick;
    static inline PerRun<Vec3> offset;

private:
    void OnNetworkTick() override;
};

/// Counts the calls of authored event lists.
class TestEventCounter : public Component {
    DECLARE_TYPE(TestEventCounter, Component);

public:
    void Count() { ++count; }
    int count = 0;
};

/// A session whose players have two networked hands, a projectile ring of the test arrow and a hitbox on the body.
class WeaponSessionTest : public GrabTest {
protected:
    WeaponSessionTest();
    ~WeaponSessionTest() override;

    ProjectileManager& Ring(engine::net::Runner& viewer, engine::net::Runner& shooter);
    /// Has `shooter` fire from `position`, `ticksAhead` ticks after the latest tick of any peer; returns the tick.
    engine::net::Tick Shoot(engine::net::Runner& shooter, Vec3 position, Vec3 velocity, int count = 1,
                            int ticksAhead = 10, int templateId = 0);
    /// Runs until every peer has passed `tick`.
    void RunPast(engine::net::Tick tick);
    /// The stuck arrows that the scene of a peer holds.
    static int StuckArrows();
    /// A wall across +Z at `z`.
    void AddWall(float z);
    /// Puts every peer's copy of the player of `owner` at `position`.
    void PlacePlayer(engine::net::Runner& owner, Vec3 position);
    /// On the host: something sliceable with a hitbox, which every peer sees.
    engine::net::NetworkId SpawnTarget(Vec3 position);
};

}  // namespace orvex
