#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/scene/routine.h"

namespace engine {

/// Thrown by asking a failed task for its result. Throw it, or any other exception, in a task to make it fail.
class TaskFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

/// Alive as an entity until it has a result or a failure.
template <class T>
struct TaskState : Entity {
    using Entity::Retire;

    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
    std::optional<std::string> failure;
};

/// The message of the exception being handled.
std::string CurrentExceptionText();

}  // namespace detail

template <class T>
class Task;

/// The giving end of a task that is not a coroutine. The first answer counts.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(m_state); }

    template <class... Result>
    void Complete(Result&&... result) {
        if (m_state->IsAlive()) m_state->result.emplace(std::forward<Result>(result)...);
        m_state->Retire();
    }

    void Fail(std::string why) {
        if (m_state->IsAlive()) m_state->failure = std::move(why);
        m_state->Retire();
    }

private:
    std::shared_ptr<detail::TaskState<T>> m_state = std::make_shared<detail::TaskState<T>>();
};

namespace detail {

template <class T>
struct TaskReturn {
    TaskSource<T> source;
    void return_value(T value) { source.Complete(std::move(value)); }
};

template <>
struct TaskReturn<void> {
    TaskSource<void> source;
    void return_void() { source.Complete(); }
};

}  // namespace detail

/// A routine without a host, with a result or a failure. Calling it runs its first step at once, and nothing stops it
/// but the end of the run, so it must hold what may be destroyed in `Ref`s, `this` included. Copies share one answer.
template <class T = void>
class Task {
public:
    class promise_type : public detail::Strand, public detail::TaskReturn<T> {
    public:
        struct Starter : std::suspend_always {
            void await_suspend(std::coroutine_handle<promise_type> task) const { detail::StartTask(task.promise()); }
        };

        Task get_return_object() {
            m_coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
            return this->source.GetTask();
        }
        Starter initial_suspend() noexcept { return {}; }
        void unhandled_exception() { this->source.Fail(detail::CurrentExceptionText()); }
    };

    /// No task: done, without a result.
    Task() = default;

    bool IsDone() const { return !m_state || !m_state->IsAlive(); }
    bool HasFailed() const { return m_state && m_state->failure; }
    /// Empty unless it has failed.
    std::string Failure() const { return HasFailed() ? *m_state->failure : std::string(); }

    /// Throws `TaskFailure` unless it has succeeded.
    T Result() const {
        if (!m_state || !m_state->result) throw TaskFailure(HasFailed() ? Failure() : "the task has no result");
        if constexpr (!std::is_void_v<T>) return *m_state->result;
    }

    /// Awaiting this waits for success or failure alike. Awaiting the task itself gives `Result()`.
    [[nodiscard]] detail::WaitForEnd Done() const { return {m_state.get()}; }

    bool await_ready() const { return IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        waiter.promise().WaitFor(*m_state);
    }
    T await_resume() const { return Result(); }

private:
    friend class TaskSource<T>;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> m_state;
};

}  // namespace engine
