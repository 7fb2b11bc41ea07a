/*
 * Checks which contact messages a step sends, and to which objects. A log writes a line for each
 * enter or exit it hears: a plus or minus with the other side's name, in brackets for a solid
 * contact. Taking the lines empties the log, so a test moves something, steps and compares just
 * what that brought. A hook in the log can also change the scene from inside a message.
 */
#include <fmt/ranges.h>

#include "physics_test.h"

namespace engine {

DESCRIBE_TYPE(ContactLog) {}

std::string ContactLog::Take() { return fmt::format("{}", fmt::join(std::exchange(m_lines, {}), " ")); }

void ContactLog::OnTriggerEnter(Collider& other) {
    m_lines.push_back("+" + other.Owner().Name());
    // The line is written before the hook runs, because the hook may destroy this very log and no
    // member may be touched after that.
    if (onTriggerEnter) onTriggerEnter();
}

void ContactLog::OnCollisionEnter(const Collision& collision) {
    m_lines.push_back("[+" + collision.collider->Owner().Name() + "]");
    lastImpact = collision;
}

void ContactLog::OnCollisionExit(const Collision& collision) {
    m_lines.push_back("[-" + collision.collider->Owner().Name() + "]");
}

namespace {

/// A static trigger two metres across at the origin, and a kinematic hand outside it whose collider is on a child.
class ContactsTest : public PhysicsTest {
protected:
    std::string StepAndTake() {
        Step();
        return zoneLog.Take();
    }

    void Enter() {
        hand.SetPosition(kZero);
        ASSERT_EQ(StepAndTake(), "+Palm");
    }

    // The members are set up in this order, and it matters: the two lookups at the end need the
    // objects that the first two have spawned.
    Object& zone = Spawn(R"({ "name": "Zone", "SphereCollider": { "m_radius": 1, "m_isTrigger": true },
                              "ContactLog": {} })");
    Object& hand = Spawn(R"({ "name": "Hand", "position": [5, 0, 0], "Rigidbody": { "m_isKinematic": true },
                              "ContactLog": { "enabled": false },
                              "children": [{ "name": "Palm", "BoxCollider": { "m_size": 0.1 }, "ContactLog": {} }] })");
    Object& palm = Find("Palm");
    ContactLog& zoneLog = Find<ContactLog>("Zone");
};

TEST_F(ContactsTest, ATeleportEntersStaysAndExitsOnTheColliderAndItsBody) {
    Enter();
    Step(3);
    // The step that enters does not count as a stay, so three more steps give 3.
    EXPECT_EQ(zoneLog.stays, 3);
    // The hand is now 1.2 from the centre, beyond the radius of 1 even with the palm's 0.07 to its
    // corner, though 0.85 on each axis is inside the box.
    hand.SetPosition({0.85f, 0.85f, 0});  // Still within the zone's bounding box.
    EXPECT_EQ(StepAndTake(), "-Palm");
    EXPECT_EQ(Find<ContactLog>("Palm").Take(), "+Zone -Zone");
    // The hand's own log is disabled and still hears the contacts of its child's collider.
    EXPECT_EQ(Find<ContactLog>("Hand").Take(), "+Zone -Zone");
}

TEST_F(ContactsTest, AKinematicTriggerMeetsATrigger) {
    Find<Collider>("Palm").SetTrigger(true);
    Find<Rigidbody>("Hand").MovePosition(kZero);
    EXPECT_EQ(StepAndTake(), "+Palm");
}

TEST_F(ContactsTest, AColliderWithoutABodyCanMoveOntoARestingOne) {
    Step(5);
    // The zone has no body and the hand is at rest, so the contact must come from moving the bare
    // collider.
    zone.SetPosition(hand.Position());
    EXPECT_EQ(StepAndTake(), "+Palm");
    zone.SetPosition(kZero);
    EXPECT_EQ(StepAndTake(), "-Palm");
}

TEST_F(ContactsTest, ATriggerWithoutABodyThatMovesIntoAnotherEntersAndExitsIt) {
    // As a player's head, which has no body, teleports into a zone of the arena and walks out of it again.
    Object& head = Spawn(R"({ "name": "Head", "position": [0, 5, 0],
                              "SphereCollider": { "m_radius": 0.1, "m_isTrigger": true }, "ContactLog": {} })");
    Step(2);
    head.SetPosition({0.2f, 0, 0});
    EXPECT_EQ(StepAndTake(), "+Head");
    EXPECT_EQ(head.GetComponent<ContactLog>()->Take(), "+Zone");
    head.SetPosition({0.4f, 0, 0});
    EXPECT_EQ(StepAndTake(), "") << "it stays inside";
    head.SetPosition({0, 5, 0});
    EXPECT_EQ(StepAndTake(), "-Head");
}

// Switching off or destroying one side sends no exit, and switching on sends a new enter even if
// both happen between two steps.
TEST_F(ContactsTest, SwitchingOffIsSilentAndSwitchingOnEntersAgain) {
    Enter();
    hand.SetActive(false);
    EXPECT_EQ(StepAndTake(), "");
    hand.SetActive(true);
    EXPECT_EQ(StepAndTake(), "+Palm");
    Find<Collider>("Zone").SetEnabled(false);
    Find<Collider>("Zone").SetEnabled(true);
    EXPECT_EQ(StepAndTake(), "+Palm");
    DestroyImmediate(hand);
    EXPECT_EQ(StepAndTake(), "");
}

TEST_F(ContactsTest, ReparentingMovesAColliderToTheNearestBody) {
    Enter();
    Rigidbody& other = Spawn<Rigidbody>(R"({ "Rigidbody": { "m_isKinematic": true }, "ContactLog": {} })");
    palm.SetParent(&other.Owner());
    EXPECT_EQ(Find<Collider>("Palm").AttachedRigidbody(), &other);
    EXPECT_EQ(StepAndTake(), "") << "the overlap goes on";
    other.MovePosition({0, 5, 0});
    EXPECT_EQ(StepAndTake(), "-Palm");
    // This body took over the palm after the enter, so it hears the exit alone.
    EXPECT_EQ(other.GetComponent<ContactLog>()->Take(), "-Zone");
}

TEST_F(ContactsTest, ARemovedBodyVanishesAtOnceAndANewOneTakesOver) {
    Enter();
    Destroy(Find<Rigidbody>("Hand"));
    EXPECT_FALSE(hand.GetComponent<Rigidbody>());
    EXPECT_FALSE(Find<Collider>("Palm").AttachedRigidbody());
    // The ray passes the zone, as triggers are ignored, and hits the palm, which must already
    // report no body before any step has run.
    EXPECT_FALSE(Physics::Raycast({{0, 3, 0}, kDown}, 5, {LayerMask::Everything(), TriggerPolicy::Ignore})->rigidbody);
    EXPECT_EQ(StepAndTake(), "-Palm");
    hand.AddComponent<Rigidbody>();
    EXPECT_EQ(StepAndTake(), "+Palm");
}

TEST_F(ContactsTest, LayersIgnoredPairsAndUndetectedBodiesEndAndRenewAContact) {
    // Layer 31 is cut off from layer 0 beforehand, so that moving the palm there is a barrier.
    // Unlike switching off, each barrier sends an exit when raised and an enter when lifted.
    Physics::SetLayersCollide(0, 31, false);
    const std::function<void(bool)> barriers[] = {
        [&](bool on) { palm.SetLayer(on ? 31 : 0); },
        [&](bool on) { Physics::SetLayersCollide(0, 0, !on); },
        [&](bool on) { Physics::IgnoreCollision(Find<Collider>("Zone"), Find<Collider>("Palm"), on); },
        [&](bool on) { Find<Rigidbody>("Hand").SetDetectCollisions(!on); },
        [&](bool on) { Find<Collider>("Palm").SetCenter({0, on ? 3 : 0, 0}); },
    };
    Enter();
    for (const auto& barrier : barriers) {
        barrier(true);
        EXPECT_EQ(StepAndTake(), "-Palm");
        barrier(false);
        EXPECT_EQ(StepAndTake(), "+Palm");
    }
}

TEST_F(ContactsTest, AHookMayDestroyItsOwnObjectWithMoreContactsWaiting) {
    zoneLog.onTriggerEnter = [&] { DestroyImmediate(zone); };
    hand.SetPosition(kZero);
    // The ball enters the zone in the same step as the hand, so one message is still waiting when
    // the hook for the other destroys the zone.
    SpawnBall({0.5f, 0, 0});
    // The plain references to the zone and its log dangle once it is destroyed, so the result is
    // read through a Ref, which turns null.
    const Ref<Object> watched = zone;
    Step(2);
    EXPECT_FALSE(watched);
}

TEST_F(PhysicsTest, AnImpactGivesItsPointNormalSpeedAndTheOtherSidesBody) {
    ContactLog& floor = SpawnFloor().AddComponent<ContactLog>();
    Rigidbody& ball = SpawnBall({2, 0.3f, 0});
    ContactLog& log = *ball.GetComponent<ContactLog>();
    ball.SetUseGravity(false);
    ball.SetVelocity({0, -3, 0});
    // The ball has 0.2 to fall before its radius of 0.1 touches the floor, which takes 0.07 s at a
    // speed of 3.
    StepSeconds(0.2f);

    ASSERT_EQ(log.Take(), "[+Floor]");
    EXPECT_GT(log.stays, 0);
    EXPECT_THAT(log.lastImpact.contacts[0].point, IsNear(Vec3(2, 0, 0), 0.02f));
    EXPECT_THAT(log.lastImpact.contacts[0].normal, IsNear(kUp, 1e-3f));
    // The velocity is the other side's less one's own: 0 - (-3) = 3 upwards. The normal likewise
    // points towards the side that hears, so the floor gets it downwards.
    EXPECT_THAT(log.lastImpact.relativeVelocity, IsNear(kUp * 3.f, 1e-3f));
    EXPECT_FALSE(log.lastImpact.rigidbody);
    EXPECT_EQ(floor.lastImpact.rigidbody, &ball);
    EXPECT_THAT(floor.lastImpact.contacts[0].normal, IsNear(kDown, 1e-3f));
    ball.SetVelocity({0, 3, 0});
    Step(3);
    EXPECT_EQ(log.Take(), "[-Floor]");
}

TEST_F(PhysicsTest, AFlyingTriggerThatTurnsSolidOnTheGroundLandsThere) {
    SpawnFloor();
    Rigidbody& ball = SpawnBall({0, 1, 0});
    ContactLog& log = *ball.GetComponent<ContactLog>();
    ball.SetKinematic(true);
    ball.GetComponent<Collider>()->SetTrigger(true);
    log.onTriggerEnter = [&] {
        ball.GetComponent<Collider>()->SetTrigger(false);
        ball.SetKinematic(false);
        ball.SetVelocity({0, -5, 0});
    };
    ball.MovePosition({0, 0.04f, 0});
    StepSeconds(1);
    // Turning solid ends the trigger contact with an exit, and a solid one begins. At 0.04 the
    // ball was sunk 0.06 into the floor, and it must come to rest at its radius and not fall
    // through.
    EXPECT_EQ(log.Take(), "+Floor -Floor [+Floor]");
    EXPECT_NEAR(ball.Position().y, 0.1f, 0.005f);
}

}  // namespace
}  // namespace engine
