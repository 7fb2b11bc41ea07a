/*
 * Copies one tick's input into a fixed buffer; the size and the flag together tell an empty input
 * from none.
 */
#include "engine/net/network_input.h"

#include <algorithm>

namespace engine::net {

bool NetworkInput::Set(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > m_bytes.size()) return false;
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
    // Clears the tail, so that no bytes of a longer earlier input stay behind a shorter one.
    std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size()), m_bytes.end(), 0);
    m_size = static_cast<std::uint16_t>(bytes.size());
    m_isSet = true;
    return true;
}

}  // namespace engine::net
