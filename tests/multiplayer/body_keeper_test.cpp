#include "multiplayer/players/body_keeper.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/players/input_data.h"

namespace orvex {
namespace {

constexpr float kTick = 1.0F / 30;

/// A body at a tick: where the head, the feet and the hands are, and whether a teleport is under way.
struct Pose {
    Vec3 head{0, 1.7F, 0};
    Vec3 feet{0, 0, 0};
    Vec3 left{-0.3F, 1.2F, 0.3F};
    Vec3 right{0.3F, 1.2F, 0.3F};
    bool teleports = false;
};

InputData RecordOf(const Pose& pose) {
    InputData record;
    record.m_headPosition = pose.head;
    record.m_feetPosition = pose.feet;
    record.m_leftHandInput.m_position = pose.left;
    record.m_rightHandInput.m_position = pose.right;
    record.SetState(InputState::Teleport, pose.teleports);
    return record;
}

/// Feeds the keeper a record for every tick of `seconds` (but those that `sent` leaves out), from the motion's pose at
/// each; counts the records that it kept.
int KeptRecords(
    BodyKeeper& keeper, int& tick, float seconds, const std::function<Pose(float)>& motion,
    const std::function<bool(int)>& sent = [](int) { return true; }) {
    int kept = 0;
    const int ticks = static_cast<int>(std::lround(seconds / kTick));
    for (int each = 0; each <= ticks; ++each, ++tick) {
        if (!sent(tick)) continue;
        InputData record = RecordOf(motion(static_cast<float>(each) * kTick));
        const InputData claimed = record;
        const BodyKeeper::Kept result = keeper.Keep(record, tick, kTick);
        const bool moved = Vec3(record.m_headPosition) != Vec3(claimed.m_headPosition) ||
                           Vec3(record.m_feetPosition) != Vec3(claimed.m_feetPosition) ||
                           Vec3(record.m_rightHandInput.m_position) != Vec3(claimed.m_rightHandInput.m_position);
        EXPECT_EQ(result.Any(), moved) << "a record is kept exactly when it is counted, at tick " << tick;
        kept += result.Any();
    }
    return kept;
}

Pose At(Vec3 standing, float eyes = 1.7F) {
    Pose pose;
    pose.head = standing + Vec3(0, eyes, 0);
    pose.feet = standing;
    pose.left = pose.head + Vec3(-0.3F, -0.5F, 0.3F);
    pose.right = pose.head + Vec3(0.3F, -0.5F, 0.3F);
    return pose;
}

TEST(BodyKeeperTest, KeepsNoFairBodyAtTheLocomotionsLimits) {
    // What the stick walks at its top speed (2.5 m/s, with the navigation agent and the desktop's diagonal).
    const float walking = 2.5F * std::sqrt(2.0F) + 0.8F;
    struct Motion {
        const char* what;
        float seconds;
        std::function<Pose(float)> pose;
    };
    const Motion motions[] = {
        {"walking at top speed", 10, [&](float t) { return At(Vec3(walking * t, 0, 0)); }},
        {"walking while stepping across the play area", 6,
         [&](float t) {
             Pose pose = At(Vec3(walking * t, 0, 0));
             pose.head += Vec3(0, 0, std::sin(t) * 3);  // Up to 3 m/s across the room.
             pose.left.z += std::sin(t) * 3;
             pose.right.z += std::sin(t) * 3;
             return pose;
         }},
        {"a full teleport every half second, down a drop", 5,
         [](float t) {
             const int cycles = static_cast<int>(t / 0.5F);
             const float into = t - static_cast<float>(cycles) * 0.5F;
             // The blink: 0.3 s of records marked, with the jump half-way.
             const auto hops = static_cast<float>(cycles + (into >= 0.15F ? 1 : 0));
             Pose pose = At(Vec3(12.5F * hops, -5.0F * hops, 0));
             pose.teleports = into < 0.3F;
             return pose;
         }},
        {"a dash of 12 m at 10 m/s, and another", 3,
         [](float t) {
             const float slid = std::min(12.0F, 10 * std::fmod(t, 1.5F)) + (t >= 1.5F ? 12.0F : 0.0F);
             Pose pose = At(Vec3(slid, 0, 0));
             pose.teleports = std::fmod(t, 1.5F) <= 1.2F;
             return pose;
         }},
        {"a headset player leaning, crouching and lying down in a corner of the play area", 4,
         [](float t) {
             Pose pose = At(Vec3(0, 0, 0), 1.7F - 1.5F * std::abs(std::sin(t)));
             pose.head += Vec3(6.5F + 0.8F * std::sin(3 * t), 0, 6.5F);
             pose.left = pose.head + Vec3(-0.7F, 0, 0.2F);
             pose.right = pose.head + Vec3(0.7F, 0.3F, 0.5F);
             return pose;
         }},
        {"standing 4 m aside of the rig's root, far from the scene's origin", 1,
         [](float t) {
             Pose pose = At(Vec3(-1.1F, 0, -504));
             const Vec3 aside(3.2354F + 0.1F * t, -0.05F, 2.7605F);
             pose.head += aside;
             pose.left += aside;
             pose.right += aside;
             return pose;
         }},
        {"a desktop hand at full reach, carrying", 1,
         [](float) {
             Pose pose = At(Vec3(3, 0, 3));
             pose.right = pose.head + Vec3(0, 0, 2.5F);
             return pose;
         }},
        {"a step back, and a frame stalled for 0.6 s while walking", 2,
         [&](float t) { return At(Vec3(t < 0.5F ? 0 : -0.5F, 0, t < 1 ? 0 : walking * (0.6F + t - 1))); }},
    };
    for (const Motion& motion : motions) {
        SCOPED_TRACE(motion.what);
        BodyKeeper keeper;
        int tick = 100;
        EXPECT_EQ(KeptRecords(keeper, tick, motion.seconds, motion.pose), 0);
    }
}

TEST(BodyKeeperTest, ARecordAfterOnesThatNeverCameMayCarryTheirWalkAndATeleport) {
    BodyKeeper keeper;
    int tick = 0;
    // A second of records lost while the player walked and hopped once.
    const auto sent = [](int at) { return at < 30 || at > 60; };
    const auto motion = [](float t) { return At(Vec3(t < 1 ? 4 * t : 4 * t + 12.5F, 0, 0)); };
    EXPECT_EQ(KeptRecords(keeper, tick, 3, motion, sent), 0);
}

TEST(BodyKeeperTest, ARecordThatNeverCameCostsNoTeleportThatFollowsIt) {
    // On a lossy network a record goes missing now and then; a full teleport a few ticks later is still a teleport.
    BodyKeeper keeper;
    int tick = 0;
    const auto sent = [](int at) { return at != 9 && at != 38; };
    const auto motion = [](float t) {
        const int hops = (t >= 0.45F ? 1 : 0) + (t >= 1.45F ? 1 : 0);
        Pose pose = At(Vec3(12.5F * static_cast<float>(hops), -5.0F * static_cast<float>(hops), 0));
        pose.teleports = (t >= 0.4F && t < 0.7F) || (t >= 1.4F && t < 1.7F);
        return pose;
    };
    EXPECT_EQ(KeptRecords(keeper, tick, 2.5F, motion, sent), 0);
}

TEST(BodyKeeperTest, KeepsALyingBodyToTheLimitsAndCountsEachKind) {
    BodyKeeper keeper;
    InputData record = RecordOf(At(Vec3(0, 0, 0)));
    keeper.Keep(record, 1, kTick);

    // The head where it likes, 100 m a tick, the feet 800 m away, and a hand at the end of a long arm.
    Vec3 kept = record.m_headPosition;
    for (int tick = 2; tick < 32; ++tick) {
        Pose lie = At(Vec3(100.0F * static_cast<float>(tick), 0, 0));
        lie.feet = Vec3(800, 0, -800);
        lie.right = lie.head + Vec3(0, 0, 5);
        lie.teleports = tick % 2 == 0;  // As if it teleported every other tick.
        record = RecordOf(lie);
        const BodyKeeper::Kept result = keeper.Keep(record, tick, kTick);
        EXPECT_TRUE(result.step && result.feet && result.pose);
        kept = record.m_headPosition;
        EXPECT_LE(Length(Vec3(record.m_feetPosition.x, 0, record.m_feetPosition.z) - Vec3(kept.x, 0, kept.z)),
                  kPlayAreaReach + 1e-3F);
        EXPECT_LE(Distance(record.m_rightHandInput.m_position, kept), kArmReach + 1e-3F);
    }
    // A second of it takes the head no further than the locomotion: a stride, a walk and a teleport's refills.
    const float most = kStrideBurst + kTopSpeed + kTeleportReach * (1 + 1 / kTeleportRefillSeconds);
    EXPECT_LE(kept.x, most);
    EXPECT_LT(kept.x, 100) << "against 3,000 m claimed";
}

TEST(BodyKeeperTest, AHeadArrivesWhereTheHostSentItAndNowhereElse) {
    BodyKeeper keeper;
    InputData record = RecordOf(At(Vec3(0, 0, 0)));
    keeper.Keep(record, 1, kTick);

    record = RecordOf(At(Vec3(40, 0, 0)));
    EXPECT_TRUE(keeper.Keep(record, 2, kTick).step) << "sent nowhere, it may not go";

    keeper.ExpectArrival(Vec3(-40, 0.5F, 10), 3);
    int tick = 4;
    // Records from before the teleport come first, then the arrival, a stride aside of the spot as a room lets it.
    const auto motion = [](float t) { return t < 1 ? At(Vec3(0, 0, 0)) : At(Vec3(-41.5F, 0.5F, 10)); };
    EXPECT_EQ(KeptRecords(keeper, tick, 2, motion), 0);

    record = RecordOf(At(Vec3(-40, 0.5F, 10)));
    EXPECT_FALSE(keeper.Keep(record, tick++, kTick).Any());
    record = RecordOf(At(Vec3(0, 0, 0)));
    EXPECT_TRUE(keeper.Keep(record, tick++, kTick).step) << "an arrival counts once";
}

TEST(BodyKeeperTest, TheNextGamesSlotStillStandsWhenTheHeadComesBackFromTheLast) {
    // The first game's slot, the hall's way back from it and the next game's slot, some 30 m apart.
    const Vec3 firstSlot(0, 2, 0);
    const Vec3 exit(0, 0, 31);
    const Vec3 nextSlot(4, 2, 1);
    BodyKeeper keeper;
    int tick = 1;
    EXPECT_EQ(KeptRecords(keeper, tick, 1, [&](float) { return At(firstSlot); }), 0);

    // The game ends, and the next one's players are sent in while the way back is still fading.
    keeper.ExpectArrival(exit, tick);
    EXPECT_EQ(KeptRecords(keeper, tick, 0.5F, [&](float) { return At(firstSlot); }), 0);
    keeper.ExpectArrival(nextSlot, tick);
    EXPECT_EQ(KeptRecords(keeper, tick, 1, [&](float t) { return At(t < 0.3F ? firstSlot : exit); }), 0);

    // The head reaches the new slot in the record that says so, and stands there.
    InputData record = RecordOf(At(nextSlot));
    EXPECT_FALSE(keeper.Keep(record, tick++, kTick).Any());
    EXPECT_EQ(Vec3(record.m_headPosition), At(nextSlot).head);
    EXPECT_EQ(KeptRecords(keeper, tick, 1, [&](float) { return At(nextSlot); }), 0);

    // Both orders are done with: neither place starts the body anew again.
    record = RecordOf(At(exit));
    EXPECT_TRUE(keeper.Keep(record, tick++, kTick).step);
}

}  // namespace
}  // namespace orvex
