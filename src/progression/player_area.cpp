/*
 * Compares the current area with a list, taking Unknown when there is no AreaManager, so a list
 * naming Unknown then matches.
 */
#include "progression/player_area.h"

#include "core/collections/list_operations.h"
#include "world/areas/area_manager.h"

namespace orvex {

bool IsPlayerWithin(std::span<const AreaType> areas) {
    if (areas.empty()) return true;
    return Utils::Contains(areas, AreaManager::Instance ? AreaManager::Instance->CurrentArea() : AreaType::Unknown);
}

}  // namespace orvex
