/*
 * Checks how shots are packed into records and how the ring of ten slots behaves at its limits.
 * The first test works on plain values without a session; the others fire through a player's
 * ProjectileManager and read its count, its records and its visuals on the peers. The count is the
 * index of the next shot, that index modulo ten gives the slot, and each peer derives its visuals
 * from the change in the count. The limits covered are a full ring, negative and wrapping counts,
 * and a peer that joins late.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/net/runner.h"
#include "multiplayer/weapons/projectile.h"
#include "multiplayer/weapons/projectile_data.h"
#include "multiplayer/weapons/weapon_session.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using namespace engine::net;

TEST(ProjectileDataTest, BitsAndTheUpDirectionPackAsTheRecordSays) {
    std::uint8_t small = 0;
    // The bit is shifted to 512, which does not fit in a byte, so nothing is set and the value
    // stays 0.
    EXPECT_EQ(NumberExtensions::SetBit(small, 9, true), 0) << "bit 9 of a byte is no bit";
    EXPECT_FALSE(NumberExtensions::IsBitSet(std::uint8_t{0xff}, 9));
    EXPECT_TRUE(NumberExtensions::IsBitSet(std::uint32_t{1}, 32)) << "bits count modulo 32";
    std::uint32_t flags = 0;
    EXPECT_EQ(NumberExtensions::SetBit(flags, 3, true), 8U);
    EXPECT_EQ(flags, 8U);
    // SetBit changes its argument and also returns the result, while SetBitNoRef only returns it,
    // so flags is still 8 afterwards.
    EXPECT_EQ(NumberExtensions::SetBitNoRef(flags, 3, false), 0U);
    EXPECT_EQ(flags, 8U);

    ProjectileData data;
    // Each component is stored in hundredths, rounded to the nearest with halves going away from
    // zero: 12.5 becomes 13, -12.5 becomes -13 and 99.4 becomes 99. Reading it back gives -0.13
    // and not the original -0.125, so the direction is only approximate.
    data.SetProjectileUpDirectionOnFire({0.125F, -0.125F, 0.994F});
    EXPECT_EQ(data.m_upDirection[0], 13);
    EXPECT_EQ(data.m_upDirection[1], -13);
    EXPECT_EQ(data.m_upDirection[2], 99);
    EXPECT_FLOAT_EQ(data.ProjectileUpDirectionOnFire().y, -0.13F);
    data.SetIsFinished(true);
    // Finished is the bit worth 2 and is independent of the active bit, so finishing a record that
    // was never active does not make it active.
    EXPECT_EQ(data.m_state, 2U);
    EXPECT_FALSE(data.IsActive());

    // Negative indices must still give a slot from 0 to 9. The remainder of -13 by 10 is -3 in
    // C++, and adding 10 gives slot 7.
    for (const auto [shot, slot] : {std::pair{0, 0}, {10, 0}, {13, 3}, {-1, 9}, {-13, 7}})
        EXPECT_EQ(ProjectileManager::SlotOf(shot), slot) << shot;
    // The remainder of -2147483648 by 10 is -8, which gives slot 2. Negating this value first
    // would overflow.
    EXPECT_EQ(ProjectileManager::SlotOf(std::numeric_limits<std::int32_t>::min()), 2);
}

class ProjectileRingTest : public WeaponSessionTest {};

TEST_F(ProjectileRingTest, TemplatesAreFoundOnlyByTheirIndexInTheList) {
    StartGrabSession(0, 0);
    ProjectileManager& ring = Ring(Host(), Host());
    EXPECT_TRUE(ring.GetTemplateFromTemplateId(0));
    EXPECT_FALSE(ring.GetTemplateFromTemplateId(-1));
    EXPECT_TRUE(ring.GetTemplateFromTemplateId(1));
    EXPECT_FALSE(ring.GetTemplateFromTemplateId(2)) << "the length of the list";

    // A template outside the list fires nothing.
    const engine::ExpectedErrors expected{"Projectile Arrow not found"};
    Object& stray = Spawn(R"({ "name": "Arrow", "KinematicProjectileArrow": { "m_tip": "." } })");
    ring.AddProjectile(stray.GetComponent<Projectile>(), {0, 1, 0}, {0, 0, 10}, {0, 1, 0});
    EXPECT_EQ(ring.ProjectileCount.Get(), 0);
}

TEST_F(ProjectileRingTest, ElevenShotsBetweenTwoRendersEndWithTheEleventhInSlotZero) {
    StartGrabSession(1, 0);
    // Eleven shots have the indices 0 to 10, and 10 modulo 10 is 0, so the last one overwrites the
    // first record before any peer has drawn it.
    const Tick fired = Shoot(Client(), {0, 1.5F, 0}, {0, 5, 1}, 11);
    RunPast(fired);
    for (Runner* viewer : runners) {
        const ProjectileManager& ring = Ring(*viewer, Client());
        EXPECT_EQ(ring.ProjectileCount.Get(), 11);
        EXPECT_FLOAT_EQ(ring.Projectiles[0].FireVelocity().x, 1) << "the eleventh shot";
        ASSERT_TRUE(ring.VisibleProjectile(0));
        // Slot 9 holds the tenth shot. The visual in slot 0 must be ahead of it, which the first
        // shot's visual, with no speed along x, would not be.
        EXPECT_GT(ring.VisibleProjectile(0)->Owner().Position().x, ring.VisibleProjectile(9)->Owner().Position().x);
        int shown = 0;
        for (int slot = 0; slot < ProjectileManager::kRingSize; ++slot) shown += ring.VisibleProjectile(slot) ? 1 : 0;
        EXPECT_EQ(shown, 10) << "one visual for each slot that is still flying";
    }
}

TEST_F(ProjectileRingTest, AShotCountFromTheHostsStateWalksAtMostTheTenSlots) {
    StartGrabSession(1, 0);
    ProjectileManager& ring = Ring(Host(), Client());
    const Ref<Projectile> arrow = ring.GetTemplateFromTemplateId(0);

    // Counts that drive the ring's walks: far below zero, just below, and at the top.
    ring.ProjectileCount = -3;
    ring.AddProjectile(arrow, {0, 1.5F, 0}, {0, 5, 1}, {0, 1, 0});
    EXPECT_TRUE(ring.Projectiles[7].IsActive()) << "shot -3 lives in slot 7";
    EXPECT_EQ(ring.ProjectileCount.Get(), -2);
    Run(0.3);
    // From -2 to the maximum is more than two billion shots. A walk through each of them would not
    // end in a reasonable time, so a peer may visit each slot once at most.
    ring.ProjectileCount = std::numeric_limits<std::int32_t>::max();
    Run(0.3);
    // This shot has index 2147483647 and lies in slot 7; the count after it becomes -2147483648.
    ring.AddProjectile(arrow, {0, 1.5F, 0}, {0, 5, 1}, {0, 1, 0});
    EXPECT_EQ(ring.ProjectileCount.Get(), std::numeric_limits<std::int32_t>::min()) << "the count wraps";
    Run(0.3);
    ring.ProjectileCount = std::numeric_limits<std::int32_t>::min() + 3;
    Run(0.3);
    for (Runner* viewer : runners) {
        const ProjectileManager& seen = Ring(*viewer, Client());
        // An empty slot is fine here. What may not happen is that a slot still points to a visual
        // that was already discarded.
        for (int slot = 0; slot < ProjectileManager::kRingSize; ++slot)
            EXPECT_TRUE(!seen.VisibleProjectile(slot) || !seen.VisibleProjectile(slot)->IsDiscarded);
    }
}

TEST_F(ProjectileRingTest, APeerThatJoinsLateShowsNoneOfTheShotsBeforeIt) {
    StartGrabSession(0, 0);
    const Tick fired = Shoot(Host(), {0, 1.5F, 0}, {0, 8, 1}, 3);
    RunPast(fired);
    // The late peer receives a count of 3 with its first state. It must take that as its starting
    // point and not as three new shots to show.
    Runner& late = JoinLate();
    Run(0.2);
    const ProjectileManager& ring = Ring(late, Host());
    EXPECT_EQ(ring.ProjectileCount.Get(), 3);
    for (int slot = 0; slot < ProjectileManager::kRingSize; ++slot) EXPECT_FALSE(ring.VisibleProjectile(slot));
    // This proves that the arrows are still flying, so the late peer's empty slots do not just
    // come from shots that have ended.
    EXPECT_TRUE(Ring(Host(), Host()).VisibleProjectile(0)) << "while the host still shows them";
}

}  // namespace
}  // namespace orvex
