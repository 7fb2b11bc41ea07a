/*
 * Throws for an index below zero or not below the count, so an empty array refuses every index.
 */
#include <fmt/format.h>

#include "engine/net/networked.h"

namespace engine::net::detail {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) {
        throw std::out_of_range(fmt::format("index {} is outside a networked array of {}", index, count));
    }
}

}  // namespace engine::net::detail
