/*
 * Steps the physics world: pairs up fixtures whose boxes meet, solves their contacts, queues
 * events and puts resting bodies to sleep. Fixtures sit in two trees, one for scenery and one for
 * movers, and each fixture lists its pairs. Changes made between steps mostly just queue fixtures
 * in m_moved, and the next Step brings their pairs up to date. Stamps with the step number keep a
 * pair or an island from being handled twice in one step. Dynamic bodies move last, so their new
 * places are paired in the step after.
 */
#include "engine/physics/simulation/world.h"

#include "engine/physics/simulation/shape_queries.h"

namespace engine::sim {
namespace {

constexpr float kSecondsToSleep = 0.5f;
/// A moving fixture's box is stretched over this many steps of its motion.
constexpr float kStepsForeseen = 4;
/// How far a swept body may sink into a surface in one step, as a share of its least half extent.
constexpr float kSweepDepthShare = 0.25f;

bool IsTriggerPair(const Fixture& a, const Fixture& b) { return a.isTrigger || b.isTrigger; }
bool DetectsCollisions(const Fixture& fixture) { return !fixture.body || fixture.body->settings.detectCollisions; }

bool ArePaired(const Fixture& a, const Fixture& b) {
    // Searches the shorter list. The strict comparison keeps equal lists from swapping for ever.
    if (b.pairs.size() < a.pairs.size()) return ArePaired(b, a);
    return std::ranges::any_of(a.pairs, [&](const Pair* pair) { return &pair->Other(a) == &b; });
}

}  // namespace

World::~World() {
    for (Pair& pair : m_pairs) m_solver.Forget(pair);
}

void World::Update(Fixture& fixture, Body* body, const ShapeDescription& shape, const Pose& offset) {
    if (shape.kind == ShapeKind::None) Remove(fixture);
    const bool reshaped = shape != fixture.shape.Description();
    if (reshaped) {
        // What the solver keeps for a pair belongs to the old shape. The pairs themselves stay,
        // and the next step checks them again. Waking comes before Forget, because it goes by the
        // pair's manifold.
        for (Pair* pair : fixture.pairs) {
            WakeDynamicBodies(*pair);
            m_solver.Forget(*pair);
        }
        fixture.shape.Describe(shape);
    }
    fixture.offset = offset;
    if (shape.kind == ShapeKind::None) return;
    // A change of body keeps the pairs, so the next step can drop those that no longer hold and
    // report their end.
    if (fixture.IsInWorld() && fixture.body != body) Detach(fixture);
    if (!fixture.IsInWorld()) Attach(fixture, body);
    Place(fixture, kZero);
    if (!body) return;
    body->InvalidateMass();
    if (body->IsDynamic()) Wake(*body);
}

void World::Attach(Fixture& fixture, Body* body) {
    fixture.body = body;
    if (body) body->fixtures.push_back(&fixture);
    fixture.shape.Place(body ? body->pose * fixture.offset : fixture.offset);
    TreeOf(fixture).Insert(fixture);
    Refilter(fixture);
}

void World::Detach(Fixture& fixture) {
    for (Pair* pair : fixture.pairs) {
        WakeDynamicBodies(*pair);
        m_solver.Forget(*pair);
    }
    // Leaves the tree while the body is still set, so that TreeOf sees the fixture as it was when
    // Attach inserted it.
    TreeOf(fixture).Remove(fixture);
    if (Body* body = std::exchange(fixture.body, nullptr)) {
        std::erase(body->fixtures, &fixture);
        body->InvalidateMass();
    }
}

// Unlike a change of body, this destroys the pairs at once and queues no Exit event.
void World::Remove(Fixture& fixture) {
    if (!fixture.IsInWorld()) return;
    Detach(fixture);
    while (!fixture.pairs.empty()) DestroyPair(*fixture.pairs.back());
    // Comes last, because Detach may wake the fixture's own body, which queues the fixture again.
    // One left in the list would be updated without a place in a tree.
    m_moved.Remove(fixture);
}

void World::Refilter(Fixture& fixture) {
    if (!fixture.IsInWorld()) return;
    fixture.needsNewPairs = true;
    m_moved.Add(fixture);
}

void World::Place(Fixture& fixture, Vec3 expectedMotion) {
    fixture.shape.Place(fixture.body ? fixture.body->pose * fixture.offset : fixture.offset);
    if (!fixture.body) fixture.anchor.setWorldTransform(fixture.shape.Placement());
    // Or-ing keeps a request that Refilter made earlier, even if the box in the tree did not
    // change.
    fixture.needsNewPairs |= TreeOf(fixture).Refit(fixture, expectedMotion);
    m_moved.Add(fixture);
}

void World::PlaceFixtures(Body& body, Vec3 expectedMotion) {
    for (Fixture* fixture : body.fixtures) Place(*fixture, expectedMotion);
}

void World::Teleport(Body& body, const Pose& pose) {
    body.pose = body.previousPose = pose;
    PlaceFixtures(body, kZero);
    if (body.IsDynamic()) Wake(body);
}

void World::Wake(Body& body) {
    // Restarts the count for a body that is already awake too.
    body.restTime = 0;
    if (body.IsAwake()) return;
    m_awake.Add(body);
    if (!body.IsDynamic()) return;
    // Pairs between sleeping bodies are not visited, so their contacts have to be gathered again
    // before the solver runs.
    for (Fixture* fixture : body.fixtures) m_moved.Add(*fixture);
}

void World::Sleep(Body& body) {
    m_awake.Remove(body);
    body.previousPose = body.pose;
    body.velocity = body.angularVelocity = body.acceleration = body.angularAcceleration = kZero;
}

void World::WakeDynamicBodies(const Pair& pair) {
    if (!pair.manifold) return;
    for (const Fixture* fixture : pair.fixtures) {
        // A body that is awake is left alone: waking it would reset its rest time in each step,
        // and a pile in contact would never fall asleep.
        if (fixture->IsDynamic() && !fixture->body->IsAwake()) Wake(*fixture->body);
    }
}

void World::Remove(Body& body) {
    while (!body.fixtures.empty()) {
        Fixture& fixture = *body.fixtures.back();
        // The fixture stays where it is in the world, now without a body. It passes its own
        // description, so the shape is not rebuilt. Detach takes it off the body's list, which
        // ends the loop.
        Update(fixture, nullptr, fixture.shape.Description(), body.pose * fixture.offset);
    }
    Sleep(body);
    body.ForgetTarget();
}

void World::SetLayersCollide(int a, int b, bool collide) {
    if (LayersCollide(a, b) == collide) return;
    m_collisions.at(b).bits ^= 1U << a;
    // Within one layer both lines would flip the same bit and cancel out.
    if (a != b) m_collisions.at(a).bits ^= 1U << b;
    Search([](const btDbvtVolume&) { return true; },
           [&](Fixture& fixture) {
               // Every pair that this affects has a fixture in layer a, so the other layer need
               // not be queued.
               if (fixture.layer == a) Refilter(fixture);
           });
}

bool World::MayMeet(const Fixture& a, const Fixture& b) const {
    // Two fixtures without a body meet only when both are triggers, as a zone and a head that moves into it.
    const bool oneBody = a.body ? a.body == b.body : &a == &b;
    const bool bothStill = !a.body && !b.body;
    if (oneBody || (bothStill && !(a.isTrigger && b.isTrigger)) || !LayersCollide(a.layer, b.layer)) return false;
    // A solid contact needs a dynamic body to push, while a trigger can also notice a kinematic
    // one.
    if (!IsTriggerPair(a, b) && !a.IsDynamic() && !b.IsDynamic()) return false;
    return DetectsCollisions(a) && DetectsCollisions(b) && !a.Ignores(b);
}

bool World::StillHolds(const Pair& pair) const {
    const auto [a, b] = pair.fixtures;
    // Goes by the boxes in the trees, not by the shapes, so a pair outlasts small movements apart.
    return Intersect(a->leaf->volume, b->leaf->volume) && pair.isTrigger == IsTriggerPair(*a, *b) && MayMeet(*a, *b);
}

void World::FindPairs(Fixture& fixture) {
    if (!DetectsCollisions(fixture)) return;
    const Meets near{fixture.leaf->volume};
    const auto pairUp = [&](Fixture& other) {
        if (MayMeet(fixture, other) && !ArePaired(fixture, other)) CreatePair(fixture, other);
    };
    m_movers.Search(near, pairUp);
    // A solid fixture without a body may not meet another without one, so it skips the scenery.
    if (fixture.body || fixture.isTrigger) m_scenery.Search(near, pairUp);
}

void World::CreatePair(Fixture& a, Fixture& b) {
    // Fixtures, contacts and the free list hold pointers to pairs, so m_pairs must not move its
    // elements as it grows.
    if (m_freePairs.empty()) m_freePairs.push_back(&m_pairs.emplace_back());
    Pair& pair = *m_freePairs.back();
    m_freePairs.pop_back();
    // The places are the list sizes before the two push_backs. Assigning a whole new pair also
    // clears the stamps of its last use, so it is still updated in this step.
    pair = {.fixtures = {&a, &b}, .places = {a.pairs.size(), b.pairs.size()}, .isTrigger = IsTriggerPair(a, b)};
    a.pairs.push_back(&pair);
    b.pairs.push_back(&pair);
}

void World::DestroyPair(Pair& pair) {
    m_solver.Forget(pair);
    m_triggerOverlaps.Remove(pair);
    for (size_t side = 0; side < 2; ++side) {
        Fixture& fixture = *pair.fixtures[side];
        Pair* last = fixture.pairs.back();
        // The last pair fills the gap and must learn its new place: when place 1 of 4 is freed,
        // the pair from place 3 gets place 1 on the side that holds this fixture. If the pair is
        // itself the last, this changes nothing.
        last->places[last->fixtures[1] == &fixture] = pair.places[side];
        fixture.pairs[pair.places[side]] = last;
        fixture.pairs.pop_back();
    }
    m_freePairs.push_back(&pair);
}

void World::UpdatePairs(Fixture& fixture) {
    // Stale pairs go first: a trigger that has become solid meets the same neighbour in a new pair.
    for (size_t i = fixture.pairs.size(); i-- > 0;) {
        Pair& pair = *fixture.pairs[i];
        // A pair with this step's stamp has been checked already from its other fixture. Going
        // backwards, DestroyPair fills a gap only with a pair that this loop has passed.
        if (pair.visitedInStep == m_stepNumber || StillHolds(pair)) continue;
        WakeDynamicBodies(pair);
        // Reports the end while the pair still knows its fixtures.
        SetTouching(pair, false);
        // The box may not have changed, and then nothing else would ask for the search.
        if (pair.isTrigger != IsTriggerPair(fixture, pair.Other(fixture))) fixture.needsNewPairs = true;
        DestroyPair(pair);
    }
    if (std::exchange(fixture.needsNewPairs, false)) FindPairs(fixture);
    // UpdatePair may queue fixtures but must not create or destroy pairs, as this loop walks the
    // list.
    for (Pair* pair : fixture.pairs) {
        if (std::exchange(pair->visitedInStep, m_stepNumber) != m_stepNumber) UpdatePair(*pair);
    }
}

void World::UpdatePair(Pair& pair) {
    const auto [a, b] = pair.fixtures;
    if (pair.isTrigger) return SetTouching(pair, Overlap(a->shape, b->shape));
    const Bounds& boundsA = a->shape.WorldBounds();
    // Bullet keeps contact points up to this distance apart, so boxes that nearly touch have to
    // reach the solver too.
    const Bounds reach{boundsA.center, boundsA.extents + gContactBreakingThreshold};
    // Wakes the neighbours in a contact from before, even if this step ends it. The second call
    // below is for a contact that Collide has only just found.
    WakeDynamicBodies(pair);
    // An existing manifold is collided again even when the boxes have parted, so that old points
    // can go.
    if (pair.manifold || reach.Intersects(b->shape.WorldBounds())) m_solver.Collide(pair);
    if (!pair.manifold) return SetTouching(pair, false);
    WakeDynamicBodies(pair);
    m_contacts.push_back(&pair);
}

void World::SetTouching(Pair& pair, bool touching, const ContactPoints& contacts) {
    if (std::exchange(pair.isTouching, touching) == touching) return;
    Report(pair, touching ? ContactEvent::Phase::Enter : ContactEvent::Phase::Exit, contacts);
    // ReportContacts reads this to hold back Stay in the step that reported Enter.
    pair.enteredInStep = m_stepNumber;
    if (pair.isTrigger) touching ? m_triggerOverlaps.Add(pair) : m_triggerOverlaps.Remove(pair);
}

void World::Report(const Pair& pair, ContactEvent::Phase phase, const ContactPoints& contacts) {
    const auto [a, b] = pair.fixtures;
    // Stay would come in every step for each contact, so it is queued only if one side listens.
    // Enter and Exit are queued regardless.
    if (phase == ContactEvent::Phase::Stay && !m_hearsStay(*a) && !m_hearsStay(*b)) return;
    m_events.push_back({phase, pair.isTrigger, {a->owner, b->owner}, pair.relativeVelocity, contacts});
}

void World::Step(float step) {
    ++m_stepNumber;
    m_events.clear();
    m_contacts.clear();
    m_scenery.Balance();
    m_movers.Balance();

    MoveKinematicBodies(step);
    // The list grows as sleeping bodies are woken.
    for (size_t i = 0; i < m_moved.size(); ++i) UpdatePairs(m_moved[i]);
    m_moved.Clear();
    // Runs after the pairs, so that bodies woken by them feel gravity in this same step.
    for (Body* body : m_awake) {
        if (body->IsDynamic()) body->Accelerate(gravity, step);
    }
    m_solver.Solve(m_contacts, step, m_stepNumber);
    ReportContacts();
    PutRestingBodiesToSleep(step);
    MoveDynamicBodies(step);
}

void World::MoveKinematicBodies(float step) {
    // Goes backwards because Sleep fills the gap with the last body, which has had its turn.
    for (size_t i = m_awake.size(); i-- > 0;) {
        Body& body = m_awake[i];
        if (body.IsDynamic()) continue;
        if (body.FollowTarget(step)) {
            PlaceFixtures(body, body.velocity * (step * kStepsForeseen));
        } else {
            Sleep(body);
        }
    }
}

void World::ReportContacts() {
    for (Pair* pair : m_contacts) {
        const ContactPoints contacts = ContactSolver::TouchingPoints(*pair);
        // Stay is judged before SetTouching changes the flag, so a new contact gives Enter alone.
        // A manifold whose points are all still apart counts as not touching.
        if (pair->isTouching && !contacts.empty()) Report(*pair, ContactEvent::Phase::Stay, contacts);
        SetTouching(*pair, !contacts.empty(), contacts);
    }
    for (const Pair* pair : m_triggerOverlaps) {
        if (pair->enteredInStep != m_stepNumber) Report(*pair, ContactEvent::Phase::Stay);
    }
}

void World::PutRestingBodiesToSleep(float step) {
    // Kinematic bodies stay at 0 and so are not put to sleep here; MoveKinematicBodies does that.
    for (Body* body : m_awake) body->restTime = body->IsDynamic() && body->IsSlow() ? body->restTime + step : 0;
    for (size_t i = m_awake.size(); i-- > 0;) {
        // An island can take several bodies off the list at once: if 3 of 5 fall asleep at i = 4,
        // then 3 and 2 are past the end.
        if (i >= m_awake.size()) continue;
        Body& body = m_awake[i];
        if (body.restTime >= kSecondsToSleep && body.islandInStep != m_stepNumber) SleepIslandIfAtRest(body);
    }
}

/// Bodies that lean on each other fall asleep together or not at all.
void World::SleepIslandIfAtRest(Body& first) {
    first.islandInStep = m_stepNumber;
    m_island.assign(1, &first);
    // The island is its own queue: bodies found through contacts are added at the end and searched
    // in turn.
    for (size_t i = 0; i < m_island.size(); ++i) {
        for (const Fixture* fixture : m_island[i]->fixtures) {
            for (const Pair* pair : fixture->pairs) {
                const Fixture& other = pair->Other(*fixture);
                // Only dynamic bodies link an island, so two stacks on one floor can sleep
                // separately.
                if (!pair->manifold || !other.IsDynamic()) continue;
                if (std::exchange(other.body->islandInStep, m_stepNumber) != m_stepNumber) {
                    m_island.push_back(other.body);
                }
            }
        }
    }
    if (std::ranges::any_of(m_island, [](const Body* body) { return body->restTime < kSecondsToSleep; })) return;
    for (Body* body : m_island) {
        body->pose = body->previousPose;  // Where its fixtures are, and where it is shown.
        Sleep(*body);
    }
}

void World::MoveDynamicBodies(float step) {
    for (Body* body : m_awake) {
        if (!body->IsDynamic()) continue;
        const Vec3 motion = body->velocity * step;
        const BodySettings& settings = body->settings;
        const bool swept = settings.detectCollisions && settings.collisionDetection != CollisionDetection::Discrete;
        body->Advance(swept ? LimitMotion(*body, motion) : motion, step);
        // Foresees the full motion even if it was cut short, as the velocity is unchanged.
        PlaceFixtures(*body, motion * kStepsForeseen);
    }
}

/// Stops a body just inside the first surface on its way. It keeps its velocity, for the next step to resolve.
Vec3 World::LimitMotion(const Body& body, Vec3 motion) const {
    const float length = Length(motion);
    const Vec3 direction = Normalized(motion);
    float reach = length;
    for (const Fixture* fixture : body.fixtures) {
        const Vec3 half = fixture->shape.LocalBounds().extents;
        const float depth = std::min({half.x, half.y, half.z}) * kSweepDepthShare;
        // A motion no longer than the allowed depth cannot sink deeper than that. A ball of radius
        // 0.1 may sink 0.025, so it is swept when it moves 0.04 in a step but not when it moves
        // 0.02.
        if (fixture->isTrigger || !fixture->shape.IsConvex() || length <= depth) continue;
        Search(InPathOf(fixture->shape.WorldBounds(), direction, reach), [&](const Fixture& other) {
            // Only solid scenery and kinematic bodies stop it; dynamic ones are left to the
            // contacts.
            if (other.isTrigger || other.IsDynamic() || !MayMeet(*fixture, other)) return;
            const auto hit = Sweep(fixture->shape, direction, reach, other.shape, {.allowedDepth = depth});
            // The shorter reach also narrows the search for the body's remaining fixtures.
            if (hit) reach = hit->distance;
        });
    }
    return reach < length ? direction * reach : motion;
}

}  // namespace engine::sim
