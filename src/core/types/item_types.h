#pragma once

#include <string_view>

#include "engine/reflection/flags.h"

// Saves, leaderboards and peers rely on these numbers and names.

namespace orvex {

enum class ItemType { Unassigned = -1, Blade, Sai, Bow, Crossbow, Trophy };
enum class InventorySlot { Unassigned = -1, LeftHand, RightHand, Head, Chest, LeftLeg, RightLeg };

/// Flags: the ways in which the player has met something that is unlocked.
enum class SeenType { Seen = 1, Grabbed = 2, SeenInUI = 4 };
FLAG_OPERATORS(SeenType);

namespace Utils {

/// `Unassigned` when the tag names no kind of item.
ItemType ConvertTagIntoItemType(std::string_view tag);

}  // namespace Utils
}  // namespace orvex
