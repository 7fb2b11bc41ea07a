/*
 * Turns the decimal text of a user id into a number.
 */
#include "platform/online/online_services.h"

#include <charconv>

namespace orvex::Platform {

std::optional<uint64_t> ParseUserId(std::string_view text) {
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Refuses a tail, as in "12a", and empty or overflowing text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

}  // namespace orvex::Platform
