#pragma once

#include <array>
#include <deque>
#include <span>
#include <vector>

#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/contact_solver.h"
#include "engine/physics/simulation/fixture_tree.h"
#include "engine/physics/simulation/indexed_list.h"
#include "engine/scene/layer_mask.h"

namespace engine::sim {

/// Steps bodies and finds what touches what, from Bullet's trees, contact algorithms and solver.
///
/// Bullet's own world visits every object in every step and filters by body. This one visits only what has moved,
/// so that scenery and sleeping bodies cost nothing, and it filters and reports by collider.
class World {
public:
    /// Whether anybody wants to be told of a fixture's contacts in each step that they go on.
    using StayFilter = bool (*)(const Fixture&);

    World(const std::array<LayerMask, kLayerCount>& collisions, StayFilter hearsStay)
        : m_collisions(collisions), m_hearsStay(hearsStay) {}
    ~World();

    /// Puts a fixture in the world, or takes up the changes made to its fields since the last call.
    void Update(Fixture& fixture, Body* body, const ShapeDescription& shape, const Pose& offset);
    /// Its contacts end without an event.
    void Remove(Fixture& fixture);
    /// Has the next step decide afresh what the fixture may meet.
    void Refilter(Fixture& fixture);

    /// Puts a body somewhere without giving it a velocity.
    void Teleport(Body& body, const Pose& pose);
    void Wake(Body& body);
    void Sleep(Body& body);
    /// Its fixtures stay where they are, as scenery.
    void Remove(Body& body);

    bool LayersCollide(int a, int b) const { return m_collisions.at(a).Contains(b); }
    void SetLayersCollide(int a, int b, bool collide);

    void Step(float step);
    /// The bodies whose pose the last step may have changed.
    auto& AwakeBodies() const { return m_awake; }
    /// What the last step has to report.
    std::span<const ContactEvent> Events() const { return m_events; }

    /// See `FixtureTree::Search`.
    template <class Test, class Visit>
    void Search(const Test& test, const Visit& visit) const {
        m_scenery.Search(test, visit);
        m_movers.Search(test, visit);
    }

    Vec3 gravity{0, -9.81f, 0};

private:
    FixtureTree& TreeOf(const Fixture& fixture) { return fixture.body ? m_movers : m_scenery; }
    void Attach(Fixture& fixture, Body* body);
    void Detach(Fixture& fixture);
    void Place(Fixture& fixture, Vec3 expectedMotion);
    void PlaceFixtures(Body& body, Vec3 expectedMotion);
    void WakeDynamicBodies(const Pair& pair);

    bool MayMeet(const Fixture& a, const Fixture& b) const;
    bool StillHolds(const Pair& pair) const;
    void FindPairs(Fixture& fixture);
    void CreatePair(Fixture& a, Fixture& b);
    void DestroyPair(Pair& pair);
    void UpdatePairs(Fixture& fixture);
    void UpdatePair(Pair& pair);
    void SetTouching(Pair& pair, bool touching, const ContactPoints& contacts = {});
    void Report(const Pair& pair, ContactEvent::Phase phase, const ContactPoints& contacts = {});

    void MoveKinematicBodies(float step);
    void ReportContacts();
    void PutRestingBodiesToSleep(float step);
    void SleepIslandIfAtRest(Body& first);
    void MoveDynamicBodies(float step);
    Vec3 LimitMotion(const Body& body, Vec3 motion) const;

    std::array<LayerMask, kLayerCount> m_collisions;
    StayFilter m_hearsStay;
    FixtureTree m_scenery;  ///< The fixtures without a body.
    FixtureTree m_movers;
    ContactSolver m_solver;
    std::deque<Pair> m_pairs;
    std::vector<Pair*> m_freePairs;
    IndexedList<Fixture, &Fixture::movedIndex> m_moved;
    IndexedList<Body, &Body::awakeIndex> m_awake;
    IndexedList<Pair, &Pair::overlapIndex> m_triggerOverlaps;
    std::vector<Pair*> m_contacts;  ///< The solid pairs with a manifold in this step.
    std::vector<Body*> m_island;
    std::vector<ContactEvent> m_events;
    uint64_t m_stepNumber = 0;
};

}  // namespace engine::sim
