#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::Tidewell::Analytics {

/// A moment to a tenth of a microsecond, which knows how its zone is written. The default is the start of the year 1.
struct DateTime {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    enum class Zone {
        Unspecified,  ///< No suffix; counts as UTC.
        Utc,          ///< "Z".
        Offset,       ///< "+02:00".
    };

    std::chrono::sys_time<Ticks> utc = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
    Zone zone = Zone::Unspecified;
    std::chrono::minutes offset{};

    static DateTime Now(Zone zone);
    /// Reads ISO 8601: a date, a time with optional fractional seconds, and an optional zone.
    static std::optional<DateTime> Parse(std::string_view text);

    /// ISO 8601 with everything that `Parse` needs to give the same value back.
    std::string ToRoundTripText() const;
    /// "yyyy-MM-ddTHH:mm:ss" on the zone's own clock.
    std::string ToClockText() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace orvex::Tidewell::Analytics
