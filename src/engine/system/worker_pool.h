#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

/// Runs jobs on background threads, which it starts as they are needed, and hands their completions to the main thread.
///
/// A job must not touch the scene. An exception from a job or a completion is logged as an error, and a job that
/// throws gets no completion.
class WorkerPool {
public:
    using Job = std::function<void()>;

    WorkerPool();
    /// Finishes every job, queued ones too. Completions that were not delivered are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Any thread may call it. `completion` runs inside a `DeliverResults` after the job has ended.
    void Run(Job job, Job completion = {});

    /// As `Run`, with the job's result passed to the completion.
    template <class Work, class Completion>
    void Compute(Work work, Completion completion) {
        auto result = std::make_shared<std::optional<std::invoke_result_t<Work&>>>();
        Run([result, work = std::move(work)]() mutable { result->emplace(work()); },
            [result, completion = std::move(completion)]() mutable { completion(std::move(**result)); });
    }

    /// Any thread may call it: `completion` runs in the next `DeliverResults`.
    void PostToMainThread(Job completion);

    /// Main thread: runs the completions that are ready, in the order in which they became so.
    void DeliverResults();

    /// Blocks until no job is queued or running. Delivers nothing.
    void WaitUntilIdle();

private:
    struct State;

    std::unique_ptr<State> m_state;
};

/// Runs jobs on a pool one at a time, in the order given. Jobs still queued when it is destroyed run all the same.
/// It may be destroyed after its pool, but not used.
class SerialQueue {
public:
    explicit SerialQueue(WorkerPool& pool);

    /// Any thread may call it. Completions are delivered in the jobs' order.
    void Run(WorkerPool::Job job, WorkerPool::Job completion = {});

    /// Blocks until this queue's jobs have ended. Delivers nothing.
    void WaitUntilIdle();

private:
    struct State;

    WorkerPool* m_pool;
    std::shared_ptr<State> m_state;
};

}  // namespace engine
