/*
 * Runs tweens on a box in steps of chosen length and checks values, callbacks and lifetimes. Most
 * tweens belong to the fixture's listener and act on the box, two separate ties that the tests on
 * killing and destroying tell apart. Later tests cover the components built on tweens, TweenPath
 * and TweenAnimation, and the spline.
 */
#include "engine/animation/spline.h"
#include "engine/animation/tween/tween_animation.h"
#include "engine/animation/tween/tween_path.h"
#include "engine/animation/tween/tweens.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class TweenTest : public SceneTest {
protected:
    void Quarters(int count) { Step(count, 0.25f); }
    // Linear easing makes the expected positions plain proportions of the time, such as a quarter
    // of x after a quarter of the duration.
    Tween SlideTo(float x, float seconds) {
        return Tweens::Move(listener, box, {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
    Tween::Action Note(std::string text) {
        // Copies the text, because the action runs long after this call has returned.
        return [this, text] { notes.push_back(text); };
    }
    float X() const { return box.Position().x; }

    // A plain reference, so X() must not be used once a test has destroyed the box.
    Object& box = Object::Create("Box");
    std::vector<std::string> notes;
};

TEST_F(TweenTest, StartsFromWhereTheTargetIsAfterTheDelayAndEndsExactly) {
    const Tween tween = Tweens::Move(listener, box, {5.1f, 0, 0}, 1).SetDelay(0.5f);
    tween.OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Quarters(1);
    // Moved while the delay still runs, so the tween has to take its start from here and not from
    // where the box was at creation.
    box.SetPosition({1.1f, 0, 0});
    Quarters(3);
    // One second in, 0.5 s of the move is done. The default ease gives 0.75 there, and 1.1 + 4 *
    // 0.75 = 4.1.
    EXPECT_FLOAT_EQ(X(), 4.1f);
    Quarters(2);
    EXPECT_EQ(X(), 5.1f);
    EXPECT_FALSE(tween);
    EXPECT_THAT(notes, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, LoopsRestartOrRunBack) {
    // Each step is half a pass. Restart shows 0 at 0.5 s, since the end of one pass is already the
    // start of the next, while the last pass stays on its end value.
    const struct {
        int passes;
        LoopType type;
        std::vector<int> values;
    } cases[] = {
        {2, LoopType::Restart, {5, 0, 5, 10, 10}},
        {2, LoopType::BackAndForth, {5, 10, 5, 0, 0}},
        {kEndlessLoops, LoopType::BackAndForth, {5, 10, 5, 0, 5}},
    };
    for (const auto& [passes, type, expected] : cases) {
        int value = -1;
        Tweens::Int(listener, 0, 10, 0.5f, [&](int now) { value = now; }).SetEase(Ease::Linear).SetLoops(passes, type);
        for (const int wanted : expected) {
            Quarters(1);
            EXPECT_EQ(value, wanted);
        }
        // Finished tweens are gone and count as 0, while the endless one is still there to be
        // killed. This also clears the listener for the next case.
        EXPECT_EQ(Tweens::Kill(listener, true), passes == kEndlessLoops ? 1 : 0);
    }
}

TEST_F(TweenTest, PausesResumesAndKillsByTarget) {
    SlideTo(4, 1).OnComplete(Note("slid"));
    Tweens::Scale(listener, box, Vec3(2), 1);
    Quarters(1);
    EXPECT_EQ(Tweens::Pause(box), 2);
    Quarters(8);
    EXPECT_EQ(Tweens::Resume(box), 2);
    Quarters(1);
    // A plain kill leaves the box where it is, at 2, and skips OnComplete.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_EQ(Tweens::Kill(box), 0);
    Quarters(8);
    EXPECT_EQ(X(), 2);
    EXPECT_TRUE(notes.empty());

    SlideTo(9, 1).SetDelay(5).OnComplete(Note("forced"));
    // With true, the tween jumps to its end and calls OnComplete, even though its delay of 5 s has
    // not passed.
    EXPECT_EQ(Tweens::Kill(box, true), 1);
    EXPECT_EQ(X(), 9);
    EXPECT_THAT(notes, ElementsAre("forced"));
}

TEST_F(TweenTest, OutlivesAHiddenTargetButNeitherADestroyedOneNorItsOwner) {
    Object& owner = Object::Create("Owner");
    Tweens::Move(owner, box, {4, 0, 0}, 1).SetEase(Ease::Linear).OnKill(Note("owner"));
    box.SetActive(false);
    Quarters(1);
    // The owner goes while its tween runs, so x stays at the 1 reached after a quarter second.
    // OnKill is not called either, as the empty notes show at the end.
    DestroyImmediate(owner);
    Quarters(1);
    EXPECT_EQ(X(), 1);

    // The target is destroyed from within the tween's own update, the hardest moment for it: the
    // tween must end without touching the box again.
    const Tween tween = SlideTo(8, 1).OnComplete(Note("target")).OnUpdate([this] { DestroyImmediate(box); });
    Quarters(8);
    EXPECT_FALSE(tween);
    EXPECT_TRUE(notes.empty());
}

TEST_F(TweenTest, OnlyAnUnscaledTweenRunsWhileTimeStandsStill) {
    Time::SetScale(0);
    Tweens::Delay(listener, 0.5f, Note("scaled"));
    Tweens::Delay(listener, 0.5f, Note("unscaled")).SetUnscaled();
    Quarters(4);
    EXPECT_THAT(notes, ElementsAre("unscaled"));
}

TEST_F(TweenTest, ASequenceChainsItsPartsInEveryPassEvenWithinOneFrame) {
    // One pass takes 1.25 s: a slide of 0.5 s with the scaling beside it, the callback, a gap of
    // 0.25 s and another slide of 0.5 s.
    Tweens::Sequence(listener)
        .Append(SlideTo(2, 0.5f))
        .Join(Tweens::Scale(listener, box, Vec3(3), 0.25f))
        .AppendCallback(Note("middle"))
        .AppendInterval(0.25f)
        .Append(SlideTo(6, 0.5f))
        .SetLoops(3)
        .OnComplete(Note("end"));
    // The fifth value, at 1.25 s, is 0 because the second pass begins there and puts the box back
    // at its start.
    for (const float expected : {1, 2, 2, 4, 0, 1}) {
        Quarters(1);
        EXPECT_NEAR(X(), expected, 1e-5f);
    }
    EXPECT_EQ(box.LocalScale(), Vec3(3));
    // A single long frame finishes the second pass and runs the whole third, so two of the three
    // callbacks come from it, in order.
    Step(1, 10);
    EXPECT_EQ(X(), 6);
    EXPECT_THAT(notes, ElementsAre("middle", "middle", "middle", "end"));
}

TEST_F(TweenTest, ACallbackMayRestartItsTweenOrThrow) {
    const ExpectedErrors errors{"slipped"};
    const Tween tween = SlideTo(2, 0.5f);
    int completions = 0;
    tween.OnComplete([&] {
        if (++completions == 2) throw std::runtime_error("slipped");
        // Restarting from inside OnComplete has to keep the tween alive, although it was about to
        // be removed.
        tween.Restart();
    });
    Quarters(3);
    // The restart at 0.5 s goes back to the first start, 0, so a quarter second later x is 1.
    // Starting from the current place would leave it at 2.
    EXPECT_EQ(X(), 1);
    Quarters(4);
    // The exception from the second completion is logged as the expected error, and the tween
    // still ends.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, PunchesAndShakesStayWithinTheirStrengthAndEndAtRest) {
    // Without elasticity the punch does not swing below the resting scale, so x stays between 1
    // and 1.5.
    Tweens::PunchScale(listener, box, {.strength = Vec3(0.5f), .elasticity = 0}, 1);
    Tweens::ShakeOffset(listener, {.strength = {0.2f, 0, 0}, .fadeOut = false}, 1,
                        [&](Vec3 offset) { box.SetPosition(offset); });
    float largest = 0;
    float farthest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        Step();
        ASSERT_GE(box.LocalScale().x, 1);
        largest = std::max(largest, box.LocalScale().x);
        farthest = std::max(farthest, Length(box.Position()));
    }
    EXPECT_NEAR(largest, 1.5f, 0.01f);
    // Accepts a farthest offset from 0.05 to 0.2: the shake must visibly move the box, but not
    // beyond its strength.
    EXPECT_NEAR(farthest, 0.125f, 0.075f);
    EXPECT_EQ(box.LocalScale(), kOne);
    EXPECT_EQ(box.Position(), kZero);
}

TEST_F(TweenTest, APathReportsItsWaypointsAndCanBeHeldOnOne) {
    // Relative waypoints are added to the position, which gives x = 11. The legs of 1, 0.1 and 4.9
    // make 6, and at a speed of 3 that takes 2 s.
    auto& path = Spawn<TweenPath>(R"({ "position": [10, 0, 0], "TweenPath": { "m_relative": true, "m_speed": 3,
        "m_pathType": "Linear", "m_ease": "Linear", "m_waypoints": [[1, 0, 0], [1, 0.1, 0], [1, 5, 0]] } })");
    std::vector<int> reached;
    path.OnWaypoint().Subscribe(&listener, [&](int waypoint) {
        reached.push_back(waypoint);
        // The step to 0.5 s covers 1.5 units and so passes waypoint 1 at 1.0 and waypoint 2 at
        // 1.1. Pausing here must hold the object on the first and keep the second from being
        // reported.
        if (waypoint == 1) path.Pause();
    });
    EXPECT_FLOAT_EQ(path.Duration(), 2);
    path.Play();
    Quarters(6);
    EXPECT_LT(Distance(path.Owner().Position(), {11, 0, 0}), 1e-4f);
    EXPECT_THAT(reached, ElementsAre(0, 1));

    path.Play();
    // The end is reached because time goes on from 0.5 s, not from the held waypoint: 0.5 + 1.5 is
    // the full 2 s.
    Quarters(6);
    EXPECT_EQ(path.Owner().Position(), Vec3(11, 5, 0));
    EXPECT_EQ(path.Waypoints().back(), Vec3(11, 5, 0));
    EXPECT_THAT(reached, ElementsAre(0, 1, 2, 3));
}

TEST_F(TweenTest, AnAuthoredTweenKeepsItsEndsAcrossRestarts) {
    auto& tween = Spawn<TweenAnimation>(R"({ "scale": 2, "children": [{ "name": "Flag" }], "TweenAnimation": {
        "m_property": "scale.y", "m_from": 0, "m_ease": "Linear", "m_delay": 0.25, "m_id": "Grow", "m_playOnEnable": true,
        "m_onComplete": [{ "target": "Flag", "call": "SetActive", "with": [false] }] } })");
    const Object& object = tween.Owner();
    // The from value shows at once, before the delay has passed. The end is the object's own scale
    // of 2.
    EXPECT_EQ(object.LocalScale(), Vec3(2, 0, 2));
    Quarters(3);
    tween.RestartWithDuration(0.5f);
    // The delay of 0.25 s counts again after the restart, which leaves 0.25 s of 0.5 s, or half of
    // the way. The end is still 2, although the restart came in the middle of growing.
    Quarters(2);
    EXPECT_EQ(object.LocalScale().y, 1);
    Quarters(1);
    EXPECT_EQ(object.LocalScale().y, 2);
    EXPECT_FALSE(Find("Flag").IsActive());

    tween.PlayBackwards();
    Quarters(1);
    EXPECT_EQ(object.LocalScale().y, 1);
    // An id that does not match leaves the tween alone.
    tween.RestartById("Shrink");
    EXPECT_EQ(object.LocalScale().y, 1);
    tween.RestartById("Grow");
    EXPECT_EQ(object.LocalScale().y, 0);
}

TEST_F(TweenTest, ASplineFollowsItsObject) {
    const auto& spline = Spawn<Spline>(R"({ "position": [0, 1, 0], "rotation": [0, 90, 0],
        "Spline": { "m_points": [[0, 0, 0], [0, 0, 2], [0, 0, 4]] } })");
    // The turn of 90 degrees maps the spline's z onto the world's x, so a quarter of its length of
    // 4 lies at x = 1.
    EXPECT_LT(Distance(spline.PositionAt(0.25f), {1, 1, 0}), 1e-4f);
    // Fractions beyond 1 stop at the last point.
    EXPECT_LT(Distance(spline.PositionAt(7), {4, 1, 0}), 1e-4f);
}

}  // namespace
}  // namespace engine
