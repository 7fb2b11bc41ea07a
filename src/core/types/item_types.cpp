/*
 * Turns a tag into an item type by enumerator name, so "Bow" gives `ItemType::Bow`.
 */
#include "core/types/item_types.h"

#include "engine/reflection/value_type_of.h"

namespace orvex {

ItemType Utils::ConvertTagIntoItemType(std::string_view tag) {
    return engine::ParseEnum<ItemType>(tag).value_or(ItemType::Unassigned);
}

}  // namespace orvex
