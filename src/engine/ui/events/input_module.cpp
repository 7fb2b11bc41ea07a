/*
 * Looks up the event system on the module's own object at each call.
 */
#include "engine/ui/events/input_module.h"

#include "engine/ui/events/event_system.h"

namespace engine {

DESCRIBE_TYPE(InputModule) {}

Ref<EventSystem> InputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

}  // namespace engine
