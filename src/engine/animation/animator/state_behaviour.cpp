/*
 * Registers `StateBehaviour` with reflection and describes no fields or operations for it.
 */
#include "engine/animation/animator/state_behaviour.h"

#include "engine/reflection/describe.h"

namespace engine {

DESCRIBE_TYPE(StateBehaviour) {}

}  // namespace engine
