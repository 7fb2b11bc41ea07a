#pragma once

#include <vector>

#include "engine/scene/routine.h"

namespace engine::detail {

/// Starts, resumes and stops routines and tasks. They resume in the order in which they were started.
class Scheduler {
public:
    static Scheduler& Get();

    /// `host` is null for a task.
    RoutineHandle Start(Routine routine, Component* host);
    void Start(Strand& strand, Component* host);
    void Stop(Strand& strand);
    void StopAllOf(Component& host);
    void StopAll();
    /// Frees a routine that was never started.
    static void Discard(Strand& strand);

    void Suspend(Strand& strand, WaitKind kind, float seconds);
    void SuspendUntilEnd(Strand& strand, Entity& awaited);
    bool SuspendForNested(Strand& parent, Routine& nested);

    /// Resumes those whose frame, time or awaited end has come.
    void ResumeDue();
    /// `kind` is `EndOfFrame` or `PhysicsStep`.
    void ResumeWaitingFor(WaitKind kind);

private:
    static bool IsDue(const Strand& strand);
    void Resume(Strand& strand);
    void Retire(Strand& strand);
    bool& AnyWaitsFor(WaitKind kind) { return kind == WaitKind::EndOfFrame ? m_anyAtEndOfFrame : m_anyAtPhysicsStep; }

    std::vector<Ref<Strand>> m_strands;
    std::uint64_t m_pass = 0;  ///< Counts calls of `ResumeWaitingFor`.
    bool m_anyAtEndOfFrame = false;
    bool m_anyAtPhysicsStep = false;
    bool m_anyEnded = false;
};

}  // namespace engine::detail
