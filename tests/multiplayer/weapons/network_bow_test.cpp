/*
 * Drives a bow through the inputs of a simulated player's two hands and checks the draw, the shot
 * and what the other peers see. HoldBow puts the bow in the right hand, TakeString brings the left
 * hand to the string and presses, and Draw adds the pull, the wait and the release. Inputs persist
 * from tick to tick until a test changes them, so the order of moving, running and pressing
 * decides what the bow makes of them. Shots are counted in the archer's projectile ring, which can
 * be read as any peer sees it.
 */
#include "multiplayer/weapons/network_bow.h"

#include <gtest/gtest.h>

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "multiplayer/weapons/weapon_session.h"

namespace orvex {
namespace {

using namespace engine::net;

class NetworkBowTest : public WeaponSessionTest {
protected:
    /// The archer, the host's player unless a client is named, holds the game's willow bow in its right hand.
    NetworkBow& HoldBow(int clients = 0, int archerIndex = -1) {
        StartGrabSession(clients, 0);
        archer = archerIndex < 0 ? &Host() : &Client(archerIndex);
        // SpawnProp creates whatever this names, so it has to be set first.
        propTemplate = "templates/multiplayer/weapons/bow_willow";
        SpawnProp({0, 1, 0.5F});
        Press(*archer, 0, true);
        EXPECT_TRUE(RunUntilAllSee(0, archer));
        Release(*archer);
        Input(*archer).SetPressed(HandInputData::Actions::Hold, true);
        Run(0.2);
        return dynamic_cast<NetworkBow&>(Prop(*archer));
    }
    /// The point of the string at a draw of `pull`.
    static Vec3 StringAt(const NetworkBow& bow, float pull) {
        const Vec3 start = bow.Owner().Find("Start")->Position();
        return start - bow.Owner().Forward() * (bow.CurrentPullDistance() * pull);
    }
    /// The left hand comes to `from` and presses there, and keeps pressing: its input, to move it on.
    HandInputData& TakeString(Vec3 from) {
        HandInputData& hand = Input(*archer, true);
        hand.m_position = from;
        // The hand must have arrived before the press begins, because a press that starts out of
        // reach does not take the string, even if the hand moves in later.
        Run(2.0 / 30);
        hand.SetPressed(HandInputData::Actions::Interact, true);
        Run(1.0 / 30);
        return hand;
    }
    /// The left hand presses at `from`, moves to a draw of `pull`, holds for `ticks` and lets go.
    void Draw(NetworkBow& bow, Vec3 from, float pull, int ticks) {
        HandInputData& hand = TakeString(from);
        hand.m_position = StringAt(bow, pull);
        Run(ticks / 30.0);
        hand.SetPressed(HandInputData::Actions::Interact, false);
        Run(2.0 / 30);
        // The hand leaves the string by half a metre, so that the next draw has to come back and
        // take it anew.
        hand.m_position = StringAt(bow, 0) + Vec3(0.5F, 0, 0);
        Run(0.5);
    }
    // Counts the archer's shots as the given peer sees them, or as the host does when none is
    // named. The count belongs to the ring, so tests that shoot several times compare it with an
    // earlier value.
    int Shots(Runner* viewer = nullptr) { return Ring(viewer ? *viewer : Host(), *archer).ProjectileCount.Get(); }

    Runner* archer = nullptr;
};

TEST_F(NetworkBowTest, AStrongDrawLoosesAtOnceAWeakOneOnlyAfterNineTicksAndAFaintOneNever) {
    NetworkBow& bow = HoldBow();
    EXPECT_EQ(bow.Owner().LocalScale(), Vec3(-1, 1, 1)) << "held in the right hand, it is mirrored";
    struct Case {
        float pull;
        int ticks;
        int fired;
    };
    // A pull of 0.6 fires after a single tick. A pull of 0.4 fires after 12 ticks but not after 3,
    // and 0.1 does not fire even after 12, so both the strength and the time count.
    for (const Case& draw : {Case{0.6F, 1, 1}, Case{0.4F, 3, 0}, Case{0.4F, 12, 1}, Case{0.1F, 12, 0}}) {
        const int before = Shots();
        Draw(bow, StringAt(bow, 0), draw.pull, draw.ticks);
        EXPECT_EQ(Shots() - before, draw.fired) << draw.pull << " for " << draw.ticks << " ticks";
        EXPECT_FALSE(bow.IsPulling.Get());
        EXPECT_EQ(bow.ArrowVisible.Get(), draw.fired == 0) << "a draw that looses nothing leaves the arrow nocked";
    }
    // Two of the four draws fired, so slot 1 holds the second shot, from the pull of 0.4. Its
    // speed is expected to be that share of the bow's arrow speed.
    const ProjectileData shot = Ring(Host(), *archer).Projectiles[1];
    EXPECT_EQ(shot.TemplateId(), 1) << "the bow's own arrow";
    EXPECT_NEAR(Length(shot.FireVelocity()), bow.Config().m_arrowSpeed * 0.4F, 0.5F);
}

TEST_F(NetworkBowTest, ABowLetGoOfSpringsBackToRestOverFourTenthsOfASecond) {
    NetworkBow& bow = HoldBow(1);
    HandInputData& hand = TakeString(StringAt(bow, 0));
    hand.m_position = StringAt(bow, 0.8F);
    Run(0.5);
    // The limbs belong to the client's copy while the host draws, so the bend and the return are
    // what a watcher is shown.
    const Object& limbs = *Prop(Client()).Owner().Find("Limbs");
    const float bent = limbs.LocalScale().z;
    EXPECT_GT(bent, 1.3F) << "a watcher sees it bent";
    hand.SetPressed(HandInputData::Actions::Interact, false);
    // Its elastic swing passes through rest on the way, so it is watched over the first part of it.
    bool springing = false;
    // Twelve frames of a sixtieth make 0.2 seconds, half of the spring's time. One frame strictly
    // between bent and rest is enough; a bow that snapped straight to rest would never give one.
    for (int frame = 0; frame < 12; ++frame) {
        Run(1.0 / 60);
        springing = springing || (limbs.LocalScale().z != 1 && limbs.LocalScale().z < bent);
    }
    EXPECT_TRUE(springing) << "springing back";
    Run(0.5);
    EXPECT_FLOAT_EQ(limbs.LocalScale().z, 1) << "at rest";
}

TEST_F(NetworkBowTest, AWatcherSeesAHeldBowAtItsGripAndADrawnOneTurnedAsTheHostTurnedIt) {
    HoldBow(2, 0);
    NetworkBow& hosts = dynamic_cast<NetworkBow&>(Prop(Host()));
    NetworkBow& watched = dynamic_cast<NetworkBow&>(Prop(Client(1)));
    const auto& transform = *hosts.Owner().GetComponent<NetworkTransform>();
    // Compares a bow with the pose that the holding hand gives it on that viewer's peer. The
    // absolute value of the dot product is needed because a quaternion and its negative describe
    // the same rotation.
    const auto atGrip = [&](const NetworkBow& bow, Runner& viewer) {
        Vec3 grip;
        Quat rotation;
        Hand(viewer, *archer).GetPositionRotation(bow, grip, rotation);
        return Distance(bow.Owner().Position(), grip) < 1e-4f &&
               std::abs(Dot(bow.Owner().Rotation(), rotation)) > 1 - 1e-6f;
    };
    Input(*archer).m_position = Vec3(0.2F, 1.1F, 0.4F);
    Run(0.5);
    EXPECT_TRUE(atGrip(watched, Client(1)));
    // While the bow is merely held, its pose comes from the hand and its networked position is
    // left behind. Once drawn, the host's turned pose is written there, which is why the same
    // distance must then be below 2 mm.
    EXPECT_GT(Distance(transform.Position.Get(), hosts.Owner().Position()), 0.1F) << "held, its own pose stays put";

    HandInputData& hand = Input(*archer, true);
    hand.m_position = StringAt(hosts, 0);
    Run(2.0 / 30);
    hand.SetPressed(HandInputData::Actions::Interact, true);
    Run(1.0 / 30);
    hand.m_position = StringAt(hosts, 0.6F) + Vec3(0.15F, 0.1F, 0);  // Off the line: the draw turns the bow.
    Run(0.5);
    ASSERT_TRUE(watched.IsPulling.Get());
    EXPECT_FALSE(atGrip(hosts, Host())) << "drawn, it is turned away from its grip";
    EXPECT_LT(Distance(transform.Position.Get(), hosts.Owner().Position()), 2e-3f);
    EXPECT_GT(std::abs(Dot(watched.Owner().Rotation(), hosts.Owner().Rotation())), 1 - 1e-5f)
        << "a watcher sees it turned as the host turned it";
    // The string hand sits on the string, where the bow and its draw put it on every peer.
    const Object& stringHand = Hand(Host(), *archer, true).Owner();
    const auto& stringTransform = *Hand(Host(), *archer, true).NetworkTransform();
    EXPECT_GT(Distance(stringTransform.Position.Get(), stringHand.Position()), 0.1F) << "its own pose stays put";
    // The client's copy of the string hand is compared with the host's shown hand and not with the
    // networked position, which does not follow the string.
    EXPECT_LT(Distance(Hand(Client(1), *archer, true).Owner().Position(), stringHand.Position()), 5e-3F);

    hand.SetPressed(HandInputData::Actions::Interact, false);
    hand.m_position = Vec3(-0.3F, 1, 0.2F);
    Run(0.5);
    EXPECT_FALSE(watched.IsPulling.Get());
    EXPECT_TRUE(atGrip(watched, Client(1))) << "let go, it is back at its grip";
    EXPECT_LT(Distance(Hand(Client(1), *archer, true).Owner().Position(), Vec3(-0.3F, 1, 0.2F)), 1e-3F)
        << "and the string hand goes where its player moves it";
}

TEST_F(NetworkBowTest, AStringHandThatTremblesInPlaceLeavesTheDrawAloneAndAWatcherStillSeesEachRealMove) {
    NetworkBow& bow = HoldBow(1);
    HandInputData& hand = TakeString(StringAt(bow, 0));
    const Vec3 held = StringAt(bow, 0.6F);
    hand.m_position = held;
    Run(0.3);
    // The stored pull is an integer, so the comparisons below are exact: any tremble that got
    // through, however small, would change it.
    const std::int32_t drawn = bow.PullValue.Get();
    for (int tick = 0; tick < 30; ++tick) {
        // The hand is 2 mm behind the held point on even ticks and 2 mm in front on odd ones, so
        // each step after the first is 4 mm, measured anew along the bow's present direction.
        hand.m_position = held - bow.Owner().Forward() * (tick % 2 == 0 ? 0.002F : -0.002F);  // A third of a hundredth.
        Run(1.0 / 30);
        EXPECT_EQ(bow.PullValue.Get(), drawn) << "tick " << tick;
    }
    hand.m_position = StringAt(bow, 0.7F);
    Run(0.3);
    // A real move must bring the pull to the hand itself, not to somewhere near it where the
    // tremble is ignored.
    EXPECT_NEAR(bow.Pull(), 0.7F, 2e-3F);
    EXPECT_EQ(dynamic_cast<NetworkBow&>(Prop(Client())).PullValue.Get(), bow.PullValue.Get());
    hand.SetPressed(HandInputData::Actions::Interact, false);
    Run(0.3);
    EXPECT_EQ(bow.PullValue.Get(), 0) << "let go, it is at rest";
}

TEST_F(NetworkBowTest, TheStringIsTakenOnlyByAPressWithinReachOfItsRestPoint) {
    NetworkBow& bow = HoldBow();
    Draw(bow, StringAt(bow, 0) + Vec3(0, 0.3F, 0), 0.8F, 4);
    EXPECT_EQ(Shots(), 0) << "pressed 0.3 m away";

    // Pressed away, then moved in while held.
    HandInputData& hand = Input(*archer, true);
    hand.m_position = StringAt(bow, 0) + Vec3(0, 0.3F, 0);
    hand.SetPressed(HandInputData::Actions::Interact, true);
    Run(0.2);
    hand.m_position = StringAt(bow, 0);
    Run(0.2);
    EXPECT_FALSE(bow.IsPulling.Get());
    hand.SetPressed(HandInputData::Actions::Interact, false);
    Run(0.2);
    EXPECT_EQ(Shots(), 0);
}

TEST_F(NetworkBowTest, TheDrawLengthComesFromTheLocalSaveForTheHoldersOwnBowAndFromTheRecordElsewhere) {
    NetworkBow& bow = HoldBow();
    PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().SetBowPullingRange(PullingRange::Short);
    // The save says short and the record says long, so the result shows which of the two was read.
    PlayerData::PlayerSetting settings;
    settings.m_bowPullingRange = PullingRange::Long;
    bow.ApplyPlayerSettings(settings);
    EXPECT_FLOAT_EQ(bow.CurrentPullingRangePercentage(), bow.Config().m_shortPullingRangePercentage);

    // A bow that nobody here holds reads the record, where NotSet means medium.
    propTemplate = "templates/multiplayer/weapons/bow_willow";
    SpawnProp({3, 1, 0.5F});
    // Index 1 is the second bow spawned; index 0 is still the one in the host's hand.
    NetworkBow& other = dynamic_cast<NetworkBow&>(Prop(Host(), 1));
    settings.m_bowPullingRange = PullingRange::NotSet;
    other.ApplyPlayerSettings(settings);
    EXPECT_FLOAT_EQ(other.CurrentPullingRangePercentage(), other.Config().m_mediumPullingRangePercentage);
    // A medium range gives 0.48 * 0.9 = 0.432 m of draw.
    EXPECT_NEAR(other.CurrentPullDistance(), 0.48F * 0.9F, 1e-4F);
}

TEST_F(NetworkBowTest, AClientsShotIsOneRecordOnEveryPeerForAllItsPredictionAt100Milliseconds) {
    hostNetwork = NetSimSettings{.latencyMs = 100};
    NetworkBow& bow = HoldBow(2, 0);
    AddWall(12);
    Draw(bow, StringAt(bow, 0), 0.9F, 6);
    Run(1);
    for (Runner* viewer : runners) {
        EXPECT_EQ(Shots(viewer), 1);
        EXPECT_TRUE(Ring(*viewer, *archer).Projectiles[0].IsFinished());
    }
    // The archer predicts its shot before the host confirms it. If the confirmed record brought a
    // second arrow instead of taking over the predicted one, the archer's device would have two
    // and the total would be four.
    EXPECT_EQ(StuckArrows(), 3) << "one stuck arrow on each device";
}

}  // namespace
}  // namespace orvex
