#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/scene/ref.h"

namespace engine {

class Component;
class Routine;

namespace detail {

class Scheduler;

enum class WaitKind : std::uint8_t { Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Entity };

/// The promise of a routine or a task, less its result. It is alive as an entity until it ends or is stopped.
class Strand : public Entity {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);

    std::suspend_always final_suspend() noexcept { return {}; }
    std::string DebugName() const override;

    void WaitFor(WaitKind kind, float seconds);
    /// Waits until `other` is no longer alive.
    void WaitFor(Entity& other);
    /// Runs the first step of `nested` on this strand's host. False if it has ended and this one may go on.
    bool WaitForNested(Routine& nested);

protected:
    std::coroutine_handle<> m_coroutine;

private:
    friend class Scheduler;

    Component* m_host = nullptr;  ///< Null for a task.
    Strand* m_previousOfHost = nullptr;
    Strand* m_nextOfHost = nullptr;
    Ref<Entity> m_awaited;
    Ref<Strand> m_waiter;  ///< Goes on in the frame in which this one ends.
    double m_wakeTime = 0;
    std::uint64_t m_waitFrame = 0;
    WaitKind m_wait = WaitKind::Frame;
    bool m_ownsAwaited = false;
    bool m_isExecuting = false;
};

struct Wait {
    WaitKind kind;
    float seconds = 0;

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) const {
        coroutine.promise().WaitFor(kind, seconds);
    }
    void await_resume() const {}
};

struct WaitForEnd {
    Ref<Entity> entity;

    bool await_ready() const { return !entity; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        waiter.promise().WaitFor(*entity);
    }
    void await_resume() const {}
};

/// Runs the first step of a strand that has no host.
void StartTask(Strand& strand);

}  // namespace detail

[[nodiscard]] inline detail::Wait NextFrame() { return {detail::WaitKind::Frame}; }
/// After the picture of this frame, or of the next when already there.
[[nodiscard]] inline detail::Wait EndOfFrame() { return {detail::WaitKind::EndOfFrame}; }
/// After the contacts of the next physics step.
[[nodiscard]] inline detail::Wait NextPhysicsStep() { return {detail::WaitKind::PhysicsStep}; }
/// Scaled time. Any wait, even of 0, costs at least a frame.
[[nodiscard]] inline detail::Wait Seconds(float seconds) { return {detail::WaitKind::Seconds, seconds}; }
[[nodiscard]] inline detail::Wait RealSeconds(float seconds) { return {detail::WaitKind::RealSeconds, seconds}; }

/// A sequence that waits and resumes. It does nothing until it is handed to `Component::StartRoutine`, or awaited by
/// another routine, which nests it: it then runs on the same host and stops with its parent.
///
/// Take arguments by value, and never write one as a capturing lambda.
class [[nodiscard]] Routine {
public:
    class promise_type : public detail::Strand {
    public:
        Routine get_return_object() {
            m_coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(*this);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { ReportException(this, "a routine"); }
    };

    /// A routine that ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept : m_strand(std::exchange(other.m_strand, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(m_strand, other.m_strand);
        return *this;
    }
    ~Routine();

    bool await_ready() const { return !m_strand; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> parent) {
        return parent.promise().WaitForNested(*this);
    }
    void await_resume() const {}

private:
    friend class detail::Scheduler;

    explicit Routine(detail::Strand& strand) : m_strand(&strand) {}

    detail::Strand* m_strand = nullptr;
};

/// A started routine. It reads as empty once that has ended or been stopped. Awaiting it waits for either, and the
/// routine goes on if its waiter is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<detail::Strand> strand) : m_strand(strand) {}

    explicit operator bool() const { return static_cast<bool>(m_strand); }
    bool operator==(const RoutineHandle&) const = default;

    /// Stops it and its nested routines. One that is executing runs on to its next wait.
    void Stop() const;

    detail::WaitForEnd operator co_await() const { return {m_strand}; }

private:
    Ref<detail::Strand> m_strand;
};

}  // namespace engine
