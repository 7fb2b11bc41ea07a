/*
 * Pools the memory of coroutine frames and hands each wait, start and stop of a strand to the
 * scheduler. A destroyed frame goes onto the free list of its size class, where the next
 * allocation of that class finds it. The lists have no lock, so strands must not be created or
 * destroyed on two threads at once.
 */
#include "engine/scene/routine.h"

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/internal/scheduler.h"

namespace engine {
namespace detail {
namespace {

/// Coroutine frames are kept for reuse, by size class. Under AddressSanitizer they are not, so that it sees each end.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kSizeClasses = __has_feature(address_sanitizer) ? 0 : 64;

struct FreeFrame {
    FreeFrame* next;
};

constinit std::array<FreeFrame*, kSizeClasses> freeFrames{};

}  // namespace

void* Strand::operator new(std::size_t size) {
    // A frame of 100 bytes is class 1 and gets 128; one of 128 is class 2 and gets 192. From 4096
    // bytes on, frames bypass the lists.
    const std::size_t sizeClass = size / kGranule;
    if (sizeClass >= kSizeClasses || !freeFrames[sizeClass]) return ::operator new((sizeClass + 1) * kGranule);
    return std::exchange(freeFrames[sizeClass], freeFrames[sizeClass]->next);
}

void Strand::operator delete(void* frame, std::size_t size) {
    const std::size_t sizeClass = size / kGranule;
    if (sizeClass >= kSizeClasses) return ::operator delete(frame);
    // The link is written into the freed frame itself, so keeping it allocates nothing.
    freeFrames[sizeClass] = ::new (frame) FreeFrame{freeFrames[sizeClass]};
}

std::string Strand::DebugName() const { return m_host ? m_host->DebugName() : "A task"; }

void Strand::WaitFor(WaitKind kind, float seconds) { Scheduler::Get().Suspend(*this, kind, seconds); }

void Strand::WaitFor(Entity& other) { Scheduler::Get().SuspendUntilEnd(*this, other); }

bool Strand::WaitForNested(Routine& nested) { return Scheduler::Get().SuspendForNested(*this, nested); }

void StartTask(Strand& strand) { Scheduler::Get().Start(strand, nullptr); }

}  // namespace detail

Routine::~Routine() {
    if (m_strand) detail::Scheduler::Discard(*m_strand);
}

void RoutineHandle::Stop() const {
    if (m_strand) detail::Scheduler::Get().Stop(*m_strand);
}

}  // namespace engine
