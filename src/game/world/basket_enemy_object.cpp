/*
 * Describes two component types that list no fields or operations.
 */
#include "game/world/basket_enemy_object.h"

namespace orvex {

DESCRIBE_TYPE(BasketEnemyObject) {}
DESCRIBE_TYPE(BasketEnemyShotsDisplayer) {}

}  // namespace orvex
