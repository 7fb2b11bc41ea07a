/*
 * Checks at which frame a routine resumes, what stops it, and how a task hands over its result or
 * failure. The tests start coroutines on the host component, let frames pass with Step or
 * StepSeconds, and compare the marks left behind. A mark joins its text to the frame count, so
 * order and timing are compared together.
 */
#include "probe.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Routines : public SceneTest {
protected:
    void Mark(std::string_view what) { marks.push_back(fmt::format("{}@{}", what, Time::FrameCount())); }

    // The parameters are taken by value because the coroutine frame keeps such copies across the
    // wait, while a reference to a temporary would dangle by then.
    Routine MarkAfter(detail::Wait wait, std::string what) {
        co_await wait;
        Mark(what);
    }

    Routine MarkNow(std::string what) {
        Mark(what);
        co_return;
    }

    Routine Chain(Routine first, Routine second) {
        co_await first;
        co_await second;
    }

    Routine MarkAfterOther(RoutineHandle other) {
        co_await other;
        Mark("waiter");
    }

    Routine DoThenWait(std::function<void()> action) {
        co_await NextFrame();
        action();
        Mark("ran on");
        co_await NextFrame();
        Mark("too far");
    }

    Task<int> Halve(int number) {
        co_await NextFrame();
        if (number % 2 != 0) throw TaskFailure("odd");
        co_return number / 2;
    }

    Routine MarkHalf(int number) { Mark(std::to_string(co_await Halve(number))); }

    Component& host = Object::Create("Host").AddComponent<Component>();
    std::vector<std::string> marks;
};

TEST_F(Routines, WaitsCostWhatTheyShould) {
    Time::SetScale(0.5f);
    // Neither part waits, so both marks are made inside StartRoutine, at frame 0, and the handle
    // is false at once.
    EXPECT_FALSE(host.StartRoutine(Chain(MarkNow("a"), MarkNow("b"))));
    host.StartRoutine(MarkAfter(EndOfFrame(), "end"));
    host.StartRoutine(MarkAfter(Seconds(1), "scaled"));
    host.StartRoutine(MarkAfter(RealSeconds(1), "real"));
    host.StartRoutine(Chain(MarkAfter(Seconds(0), "zero"), MarkAfter(NextFrame(), "next")));
    StepSeconds(3);
    // Waiting zero seconds still costs a frame. One real second is 72 frames, so at half scale a
    // scaled second takes 144.
    EXPECT_THAT(marks, ElementsAre("a@0", "b@0", "zero@1", "end@1", "next@2", "real@72", "scaled@144"));
}

TEST_F(Routines, StopsWithItsObjectButNotWhenOnlyDisabled) {
    const RoutineHandle running = host.StartRoutine(Chain(MarkAfter(NextFrame(), "a"), MarkAfter(NextFrame(), "b")));
    host.SetEnabled(false);
    Step();
    host.Owner().SetActive(false);
    EXPECT_FALSE(running);
    running.Stop();
    EXPECT_FALSE(host.StartRoutine(MarkNow("inactive")));
    host.Owner().SetActive(true);
    Step(3);
    EXPECT_THAT(marks, ElementsAre("a@1"));
}

TEST_F(Routines, StoppedWhileExecutingItRunsToItsNextWait) {
    RoutineHandle parent;
    // Destruction comes last because the other two ways still need host. The action runs a frame
    // after the start, when parent already holds its handle.
    const std::function<void()> ways[] = {[&] { parent.Stop(); }, [&] { host.StopAllRoutines(); },
                                          [&] { DestroyImmediate(host.Owner()); }};
    for (const auto& stop : ways) {
        marks.clear();
        parent = host.StartRoutine(Chain(DoThenWait(stop), MarkNow("parent went on")));
        Step(3);
        EXPECT_THAT(marks, ElementsAre(testing::StartsWith("ran on")));
    }
}

TEST_F(Routines, StoppingTheAwaitedResumesItsWaiterButNotTheOtherWayRound) {
    const RoutineHandle endless = host.StartRoutine(MarkAfter(Seconds(100), "never"));
    host.StartRoutine(MarkAfterOther(endless));
    // Stop applies to the outer handle, the waiter's, so the inner routine still leaves its own
    // mark.
    host.StartRoutine(MarkAfterOther(host.StartRoutine(MarkAfter(NextFrame(), "own")))).Stop();
    Step(2);
    endless.Stop();
    Step(2);
    EXPECT_THAT(marks, ElementsAre("own@1", "waiter@3"));
}

TEST_F(Routines, TaskGivesItsResultOrItsFailure) {
    const ExpectedErrors errors{"Host:Component, in a routine: odd"};
    host.StartRoutine(MarkHalf(8));
    host.StartRoutine(MarkHalf(7));
    const Task<int> failing = Halve(3);
    Step(2);
    EXPECT_THAT(marks, ElementsAre(testing::StartsWith("4@")));
    EXPECT_EQ(failing.Failure(), "odd");
    static_cast<void>(Halve(2));  // Still waiting when the run ends.
}

}  // namespace
}  // namespace engine
