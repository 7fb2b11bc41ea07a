/*
 * Runs jobs on a few threads and hands their completions to whichever thread calls
 * `DeliverResults`. A worker takes an entry under the lock, executes it without the lock and posts
 * its completion only if the job did not throw. `SerialQueue` puts order on top: it keeps its own
 * entries and has at most one `Drain` job in the pool, which runs them one after another.
 */
#include "engine/system/worker_pool.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/system/log.h"

namespace engine {
namespace {

/// Jobs mostly wait for the disk, so this does not depend on the number of cores.
constexpr size_t kMaxThreads = 4;

struct Entry {
    WorkerPool::Job job;
    WorkerPool::Job completion;
};

bool CallGuarded(const WorkerPool::Job& job) {
    try {
        job();
        return true;
    } catch (const std::exception& exception) {
        LogError("Background work failed: {}", exception.what());
        return false;
    }
}

/// Takes the entry by value, so that what the job captured is gone before anybody is told that the job has ended.
void Execute(WorkerPool& pool, Entry entry) {
    // The exchange moves the job into a temporary that dies with this statement, captures
    // included, before the completion is posted.
    const bool succeeded = CallGuarded(std::exchange(entry.job, nullptr));
    if (succeeded && entry.completion) pool.PostToMainThread(std::move(entry.completion));
}

Entry PopFront(std::deque<Entry>& entries) {
    Entry entry = std::move(entries.front());
    entries.pop_front();
    return entry;
}

}  // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable workArrived;
    std::condition_variable becameIdle;
    std::deque<Entry> queued;
    std::vector<Job> completions;
    std::vector<std::thread> threads;
    size_t unfinished = 0;  ///< Queued and running.
    bool stopping = false;

    void Work(WorkerPool& pool) {
        std::unique_lock lock(mutex);
        while (true) {
            workArrived.wait(lock, [this] { return stopping || !queued.empty(); });
            // Woken with nothing queued, so the pool is stopping. Entries still queued would be
            // worked off first.
            if (queued.empty()) return;
            Entry entry = PopFront(queued);
            // Jobs run unlocked, so that other workers go on and a job may itself call `Run`.
            lock.unlock();
            Execute(pool, std::move(entry));
            lock.lock();
            // Counted down only after the completion is posted, so `DeliverResults` after
            // `WaitUntilIdle` finds the completions of all finished jobs.
            if (--unfinished == 0) becameIdle.notify_all();
        }
    }
};

WorkerPool::WorkerPool() : m_state(std::make_unique<State>()) {}

WorkerPool::~WorkerPool() {
    WaitUntilIdle();
    {
        const std::scoped_lock lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->workArrived.notify_all();
    for (std::thread& thread : m_state->threads) thread.join();
}

void WorkerPool::Run(Job job, Job completion) {
    State& state = *m_state;
    const std::scoped_lock lock(state.mutex);
    state.queued.push_back({std::move(job), std::move(completion)});
    // Starts a thread only when the existing ones may all be busy. The first job starts one; a
    // second starts another only if the first is unfinished. Beyond `kMaxThreads` jobs wait in the
    // queue.
    if (++state.unfinished > state.threads.size() && state.threads.size() < kMaxThreads) {
        state.threads.emplace_back([this, &state] { state.Work(*this); });
    }
    state.workArrived.notify_one();
}

void WorkerPool::PostToMainThread(Job completion) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->completions.push_back(std::move(completion));
}

void WorkerPool::DeliverResults() {
    std::vector<Job> ready;
    {
        const std::scoped_lock lock(m_state->mutex);
        // Swapped out so that completions run without the lock and may start new jobs. Whatever is
        // posted meanwhile waits for the next call.
        ready.swap(m_state->completions);
    }
    for (const Job& completion : ready) CallGuarded(completion);
}

void WorkerPool::WaitUntilIdle() {
    std::unique_lock lock(m_state->mutex);
    m_state->becameIdle.wait(lock, [this] { return m_state->unfinished == 0; });
}

struct SerialQueue::State {
    std::mutex mutex;
    std::condition_variable becameIdle;
    std::deque<Entry> queued;
    bool draining = false;

    void Drain(WorkerPool& pool) {
        std::unique_lock lock(mutex);
        while (!queued.empty()) {
            Entry entry = PopFront(queued);
            lock.unlock();
            Execute(pool, std::move(entry));
            lock.lock();
        }
        // Cleared under the same lock that found the queue empty. Otherwise `Run` could add an
        // entry in between, see `draining` still set and leave it with nobody to run it.
        draining = false;
        becameIdle.notify_all();
    }
};

SerialQueue::SerialQueue(WorkerPool& pool) : m_pool(&pool), m_state(std::make_shared<State>()) {}

void SerialQueue::Run(WorkerPool::Job job, WorkerPool::Job completion) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->queued.push_back({std::move(job), std::move(completion)});
    if (std::exchange(m_state->draining, true)) return;
    // Shares ownership of the state, so the draining can finish even if the `SerialQueue` is
    // destroyed first.
    m_pool->Run([state = m_state, pool = m_pool] { state->Drain(*pool); });
}

void SerialQueue::WaitUntilIdle() {
    std::unique_lock lock(m_state->mutex);
    // Waits for the jobs, not for their completions, which still need `DeliverResults`.
    m_state->becameIdle.wait(lock, [this] { return !m_state->draining; });
}

}  // namespace engine
