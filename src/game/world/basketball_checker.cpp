/*
 * Describes a component type that lists no fields, m_tophit included.
 */
#include "game/world/basketball_checker.h"

namespace orvex {

DESCRIBE_TYPE(BasketballChecker) {}

}  // namespace orvex
