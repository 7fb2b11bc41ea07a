/*
 * Carries out a component's own operations by handing them on: enabling and destroying go to the
 * World, routines to the Scheduler.
 */
#include "engine/scene/component.h"

#include "engine/scene/internal/world.h"

namespace engine {

DESCRIBE_TYPE(Component) { OPERATION(SetEnabled); }

std::string Component::DebugName() const {
    return fmt::format("{}:{}", m_owner ? m_owner->Path() : "", GetType().Name());
}

void Component::SetEnabled(bool enabled) {
    // The flag is stored before Refresh runs. An unchanged value does nothing, and before creation
    // only the flag changes.
    if (std::exchange(m_isEnabled, enabled) != enabled && m_isCreated) World::Get().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_isDying || !m_owner->IsActive()) return {};
    return detail::Scheduler::Get().Start(std::move(routine), this);
}

void Component::StopAllRoutines() { detail::Scheduler::Get().StopAllOf(*this); }

void Destroy(Component& component, float delay) { World::Get().DestroyLater(component, delay); }

void DestroyImmediate(Component& component) { World::Get().DestroyNow(component); }

// The cast is to a reference, so it throws std::bad_cast instead of giving null.
Object& OwnerOf(const Interface& component) { return dynamic_cast<const Component&>(component).Owner(); }

}  // namespace engine
