/*
 * Checks that jobs run on worker threads while their completions wait for DeliverResults on the
 * calling thread, and that a SerialQueue on top of the pool keeps its jobs in order.
 */
#include "engine/system/worker_pool.h"

#include <atomic>
#include <latch>
#include <numeric>
#include <thread>

#include <gmock/gmock.h>

#include "support/expected_errors.h"

namespace engine {
namespace {

TEST(WorkerPool, ResultsArriveOnlyWhenTheMainThreadAsks) {
    WorkerPool pool;
    std::optional<std::thread::id> worker;
    pool.Compute([] { return std::this_thread::get_id(); }, [&](std::thread::id id) { worker = id; });

    pool.WaitUntilIdle();
    EXPECT_FALSE(worker);
    pool.DeliverResults();
    EXPECT_NE(worker.value(), std::this_thread::get_id());
}

TEST(WorkerPool, JobsRunSideBySideAndTheDestructorFinishesThem) {
    // Each of the two jobs waits for the other, so a pool with one worker would hang here. The
    // latch and the counter are declared outside the scope because jobs still use them while the
    // pool is being destroyed.
    std::latch bothRunning(2);
    std::atomic<int> finished = 0;
    {
        WorkerPool pool;
        for (int i = 0; i < 2; ++i) pool.Run([&] { bothRunning.arrive_and_wait(); });
        for (int i = 0; i < 100; ++i) pool.Run([&] { pool.Run([&] { ++finished; }); });
    }
    EXPECT_EQ(finished, 100);
}

TEST(SerialQueue, KeepsTheOrderOfJobsAndCompletionsAfterItIsGone) {
    WorkerPool pool;
    std::vector<int> expected(500), ran, completed;
    std::iota(expected.begin(), expected.end(), 0);
    {
        SerialQueue queue(pool);
        // The vectors need no lock, since the queue runs one job at a time and completions run on
        // this thread.
        for (const int i : expected) queue.Run([&, i] { ran.push_back(i); }, [&, i] { completed.push_back(i); });
    }
    pool.WaitUntilIdle();
    pool.DeliverResults();
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(completed, expected);
}

TEST(SerialQueue, GoesOnAfterAJobThrows) {
    const ExpectedErrors errors{"disk on fire"};
    WorkerPool pool;
    SerialQueue queue(pool);
    std::string completed;
    queue.Run([] { throw std::runtime_error("disk on fire"); }, [&] { completed += "first"; });
    queue.Run([] {}, [&] { completed += "second"; });

    queue.WaitUntilIdle();
    pool.DeliverResults();
    // A job that throws loses its completion, but the next job still runs.
    EXPECT_EQ(completed, "second");
}

}  // namespace
}  // namespace engine
