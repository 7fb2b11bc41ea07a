/*
 * Drives coroutines, each represented by a strand that runs until it suspends with a condition for
 * its next resumption. Starting a strand runs its first stretch at once; later ones come from the
 * per-frame pass, from a pass for one kind of wait, or directly from the end of the strand it
 * awaits. Retiring empties the references to a strand, and these empty references mark both
 * finished waits and entries to erase.
 */
#include "engine/scene/internal/scheduler.h"

#include "engine/scene/component.h"
#include "engine/scene/internal/world.h"

namespace engine::detail {
namespace {

/// A sum of float frame times may fall this short of a wait that is a whole number of frames.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Scheduler& Scheduler::Get() { return World::Get().Routines(); }

RoutineHandle Scheduler::Start(Routine routine, Component* host) {
    Strand* const strand = std::exchange(routine.m_strand, nullptr);
    // Taken before starting, because the routine may finish and be destroyed within that call; the
    // handle is then empty.
    const Ref<Strand> started = strand;
    if (strand) Start(*strand, host);
    return started ? RoutineHandle(started) : RoutineHandle();
}

void Scheduler::Start(Strand& strand, Component* host) {
    if (host) {
        strand.m_host = host;
        strand.m_nextOfHost = std::exchange(host->m_firstRoutine, &strand);
        if (strand.m_nextOfHost) strand.m_nextOfHost->m_previousOfHost = &strand;
    }
    m_strands.emplace_back(strand);
    Resume(strand);
}

void Scheduler::Resume(Strand& strand) {
    // Tells Stop not to destroy a coroutine that is still on the call stack; that is left to the
    // end of this method.
    strand.m_isExecuting = true;
    strand.m_coroutine.resume();
    strand.m_isExecuting = false;
    if (strand.IsAlive() && !strand.m_coroutine.done()) return;

    const bool wasStopped = !strand.IsAlive();
    // Copied out because the strand must not be read once its coroutine is destroyed.
    const Ref<Strand> waiter = strand.m_waiter;
    if (!wasStopped) Retire(strand);
    strand.m_coroutine.destroy();
    // Only a normal finish wakes the waiter directly. After a stop, the waiter is found by IsDue,
    // which sees that its awaited reference is empty.
    if (!wasStopped && waiter) Resume(*waiter);
}

void Scheduler::Retire(Strand& strand) {
    if (strand.m_nextOfHost) strand.m_nextOfHost->m_previousOfHost = strand.m_previousOfHost;
    if (strand.m_previousOfHost) {
        strand.m_previousOfHost->m_nextOfHost = strand.m_nextOfHost;
    } else if (strand.m_host) {
        strand.m_host->m_firstRoutine = strand.m_nextOfHost;
    }
    strand.Retire();
    m_anyEnded = true;
}

void Scheduler::Stop(Strand& strand) {
    Retire(strand);
    // A nested routine ends with its parent, whereas one merely awaited through SuspendUntilEnd
    // runs on.
    if (strand.m_ownsAwaited && strand.m_awaited) Stop(static_cast<Strand&>(*strand.m_awaited));
    if (!strand.m_isExecuting) strand.m_coroutine.destroy();
}

void Scheduler::StopAllOf(Component& host) {
    while (host.m_firstRoutine) Stop(*host.m_firstRoutine);
}

void Scheduler::StopAll() {
    // Rereads the size each time, so strands started while others are being stopped are stopped
    // too.
    for (std::size_t i = 0; i < m_strands.size(); ++i)
        if (Strand* strand = m_strands[i].Get()) Stop(*strand);
    m_strands.clear();
}

void Scheduler::Discard(Strand& strand) { strand.m_coroutine.destroy(); }

void Scheduler::Suspend(Strand& strand, WaitKind kind, float seconds) {
    strand.m_wait = kind;
    strand.m_waitFrame = Time::FrameCount();
    if (kind == WaitKind::Seconds) {
        strand.m_wakeTime = Time::PreciseNow() + seconds - kTimeTolerance;
    } else if (kind == WaitKind::RealSeconds) {
        strand.m_wakeTime = Time::PreciseUnscaledNow() + seconds - kTimeTolerance;
    } else if (kind == WaitKind::EndOfFrame || kind == WaitKind::PhysicsStep) {
        // These kinds count passes instead of frames, as ResumeWaitingFor compares this number
        // with the pass.
        strand.m_waitFrame = m_pass;
        AnyWaitsFor(kind) = true;
    }
}

void Scheduler::SuspendUntilEnd(Strand& strand, Entity& awaited) {
    Suspend(strand, WaitKind::Entity, 0);
    strand.m_awaited = awaited;
    strand.m_ownsAwaited = false;
    // There is room for one direct waiter; further ones are picked up by IsDue.
    if (auto* other = dynamic_cast<Strand*>(&awaited); other && !other->m_waiter) other->m_waiter = strand;
}

bool Scheduler::SuspendForNested(Strand& parent, Routine& nested) {
    if (!parent.IsAlive()) return true;
    Strand& child = *std::exchange(nested.m_strand, nullptr);
    // Linked before the child starts, so that if the child stops its parent, Stop reaches the
    // child as well.
    parent.m_awaited = child;
    parent.m_ownsAwaited = true;
    Start(child, parent.m_host);
    // The child has already ended. A live parent carries on without suspending; a stopped one
    // stays suspended for Resume to destroy.
    if (!parent.m_awaited) return !parent.IsAlive();

    Suspend(parent, WaitKind::Entity, 0);
    child.m_waiter = parent;
    return true;
}

bool Scheduler::IsDue(const Strand& strand) {
    // A wait begun this frame is never due in it, so even zero seconds lasts until a later frame.
    if (strand.m_waitFrame == Time::FrameCount()) return false;
    switch (strand.m_wait) {
        case WaitKind::Frame: return true;
        case WaitKind::Seconds: return !(Time::PreciseNow() < strand.m_wakeTime);
        case WaitKind::RealSeconds: return !(Time::PreciseUnscaledNow() < strand.m_wakeTime);
        case WaitKind::Entity: return !strand.m_awaited;
        default: return false;
    }
}

void Scheduler::ResumeDue() {
    // Uses indices because a resumed strand may start others and reallocate the list; the fixed
    // count leaves those for the next pass.
    for (std::size_t i = 0, count = m_strands.size(); i < count; ++i)
        if (Strand* strand = m_strands[i].Get(); strand && IsDue(*strand)) Resume(*strand);
    if (std::exchange(m_anyEnded, false)) std::erase(m_strands, nullptr);
}

void Scheduler::ResumeWaitingFor(WaitKind kind) {
    // Cleared before the loop, so that strands which wait again during it can set it for the next
    // pass.
    if (!std::exchange(AnyWaitsFor(kind), false)) return;
    // A strand that suspended at pass 7 resumes in pass 8; if it waits again there it records 8
    // and is not resumed twice.
    ++m_pass;
    for (std::size_t i = 0, count = m_strands.size(); i < count; ++i)
        if (Strand* strand = m_strands[i].Get(); strand && strand->m_wait == kind && strand->m_waitFrame < m_pass)
            Resume(*strand);
}

}  // namespace engine::detail
