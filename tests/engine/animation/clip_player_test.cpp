/*
 * Drives a ClipPlayer frame by frame and compares the object's transform, the fields of its Puppet
 * and the events the puppet noted with values worked out by hand. The fixture defines its clips as
 * JSON and spawns a player with a default clip and one extra, found by name. Quarter-second steps
 * are exact in binary, so many positions can be compared with EXPECT_EQ.
 */
#include "engine/animation/clips/clip_player.h"

#include "puppet.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ClipPlayerTest : public SceneTest {
protected:
    ClipPlayerTest() {
        // The events of "rise" are listed last first, yet the tests expect them in order of time.
        // The track of "hover" is a bare number, a constant value without keys.
        Content::Define("clips", R"({ "assets": {
            "rise": { "type": "AnimationClip", "tracks": { "position.y": [[0, 0], [1, 4]] }, "events": [
                [1, "Note", ["top"]], [0, "Note", ["bottom"]] ] },
            "hover": { "type": "AnimationClip", "loop": true, "length": 0.5, "tracks": { "position.y": 10 },
                "events": [[0.5, "Note", ["flap"]]] },
            "everything": { "type": "AnimationClip", "tracks": {
                "Arm:rotation.y": [[0, 0], [1, 360, "InQuad"]], "Arm:active": [[0, true], [0.75, false]],
                "Puppet.tint": [[0, "#000000"], [1, "#ff0000"]], "Puppet.word": [[0, "one"], [0.5, "two"]],
                "Puppet.enabled": false } },
            "stray": { "type": "AnimationClip", "tracks": { "Leg:scale": 1, "Puppet.amount": "much" },
                "events": [[0, "Shout"]] } } })");
        // The x of 7 shows that animating position.y leaves the other axes alone.
        player = Spawn<ClipPlayer>(R"({ "position": [7, 0, 0], "Puppet": {}, "children": [{ "name": "Arm" }],
            "ClipPlayer": { "m_clip": "@clips#rise", "m_clips": ["@clips#hover"] } })");
        puppet = player->GetComponent<Puppet>();
    }

    static AnimationClip& Clip(const std::string& name) { return *Content::Load<AnimationClip>("clips#" + name); }
    void Quarters(int count) { Step(count, 0.25f); }
    float Y() const { return player->Owner().Position().y; }

    Ref<ClipPlayer> player;
    Ref<Puppet> puppet;
};

TEST_F(ClipPlayerTest, SamplesEveryKindOfPropertyAtOnce) {
    // InQuad at 0.5 gives 0.25, and a quarter of 360 degrees turns the arm from forward to right.
    player->Sample(Clip("everything"), 0.5f);
    EXPECT_LT(Distance(Find("Arm").Forward(), kRight), 1e-5f);
    EXPECT_TRUE(Find("Arm").IsActive());
    EXPECT_EQ(puppet->tint, (Color{0.5f, 0, 0}));
    EXPECT_EQ(puppet->word, "two");
    EXPECT_FALSE(puppet->IsEnabled());
    EXPECT_FALSE(player->IsPlaying());

    player->Sample(Clip("everything"), 0.5f);
    // Counting tint and word in both samples would give 4.
    EXPECT_EQ(puppet->changes, 2);
    player->Sample(Clip("everything"), 1);
    EXPECT_FALSE(Find("Arm").IsActive());
}

TEST_F(ClipPlayerTest, PlaysToTheEndEitherWayWithItsEventsInOrder) {
    player->Play();
    Quarters(1);
    EXPECT_EQ(player->Owner().Position(), Vec3(7, 1, 0));
    Quarters(5);
    EXPECT_EQ(Y(), 4);
    EXPECT_FALSE(player->IsPlaying());

    ClipPlayer::State& state = *player->FindState("rise");
    state.SetNormalizedTime(1);
    // From the end, a quarter second at speed -8 covers two seconds backwards, so one step passes
    // the start, stops at 0 and sends both events in reverse.
    state.speed = -8;
    player->Play();
    Quarters(1);
    EXPECT_EQ(Y(), 0);
    EXPECT_THAT(puppet->notes, ElementsAre("bottom", "top", "top", "bottom"));
}

TEST_F(ClipPlayerTest, AQueuedLoopFollowsAndSendsItsEventInEachCycle) {
    player->Play();
    player->Queue(Clip("hover"));
    Quarters(4);
    EXPECT_EQ(Y(), 4);
    Quarters(3);
    // Hover has now run 0.75 s, and this single step takes it to 1.5 s, or three cycles of 0.5 s.
    // It crosses two cycle ends, so two flaps come from one frame.
    Step(1, 0.75f);
    EXPECT_EQ(Y(), 10);
    EXPECT_THAT(puppet->notes, ElementsAre("bottom", "top", "flap", "flap", "flap"));
}

TEST_F(ClipPlayerTest, CrossFadesBetweenMovingClips) {
    player->Play("hover");
    Quarters(1);
    player->CrossFade(Clip("rise"), 0.5f);
    Quarters(1);
    // Halfway through the fade both clips weigh the same: hover's 10 and rise's 1 at 0.25 s
    // average 5.5.
    EXPECT_FLOAT_EQ(Y(), 5.5f);
    Quarters(1);
    EXPECT_EQ(Y(), 2);
    EXPECT_FALSE(player->FindState("hover")->isPlaying);
}

TEST_F(ClipPlayerTest, HoldsWhileDisabledAndStopsWhenDeactivated) {
    player->Play();
    Quarters(1);
    player->SetEnabled(false);
    // Disabling keeps the time at 0.25 s, so one more quarter after enabling reaches 0.5 s and a
    // height of 2. Deactivating the object, further down, ends playback instead.
    Quarters(2);
    player->SetEnabled(true);
    Quarters(1);
    EXPECT_EQ(Y(), 2);
    player->Rewind();
    Quarters(1);
    EXPECT_EQ(Y(), 1);
    player->Owner().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, ReportsFaultyClips) {
    Faults faults;
    Clip("stray").CheckAgainst(player->Owner(), faults);
    EXPECT_THAT(faults, ElementsAre(HasSubstr("Leg:scale"), HasSubstr("needs flags"), HasSubstr("Shout")));

    // Must exist before the load that logs these errors. The scale keys run backwards in time, and
    // the position key has a time but no value.
    const ExpectedErrors errors{"not in order of time", "a key is"};
    Content::Define("jumbled",
                    R"({ "type": "AnimationClip", "tracks": { "scale": [[1, 0], [0, 1]], "position": [[1]] } })");
    Content::Load<AnimationClip>("jumbled");
}

}  // namespace
}  // namespace engine
