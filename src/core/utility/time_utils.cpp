/*
 * Converts between clock times and epoch seconds, and formats durations as two units or as a
 * timer.
 */
#include "core/utility/time_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace orvex::Utils {
namespace {

std::string TwoUnits(int major, char majorUnit, int minor, char minorUnit) {
    return minor > 0 ? fmt::format("{}{} {}{}", major, majorUnit, minor, minorUnit)
                     : fmt::format("{}{}", major, majorUnit);
}

}  // namespace

DateTime ConvertEpochTimestampToDateTime(int epochTimestamp) { return DateTime(std::chrono::seconds(epochTimestamp)); }

int ConvertDateTimeToEpochTimestamp(DateTime time) {
    using Limits = std::numeric_limits<int>;
    // Rounding down matters before 1970: half a second before the epoch gives -1, where a plain
    // cast would give 0.
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    // Clamped while still 64 bits wide, so a time past the range of `int` stops at its limit
    // instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(seconds, Limits::min(), Limits::max()));
}

int ConvertDateTimeToEpochDay(DateTime time) { return ConvertDateTimeToEpochTimestamp(time) / SecondsInDay; }

std::string ConvertSecondsToMeaningfulTimeSpanString(int seconds) {
    const int days = seconds / SecondsInDay;
    const int hours = seconds % SecondsInDay / SecondsInHour;
    const int minutes = seconds % SecondsInHour / SecondsInMinute;
    // 90000 seconds give "1d 1h". 86700 give just "1d", as the hours are zero and the minutes are
    // left out.
    if (days > 0) return TwoUnits(days, 'd', hours, 'h');
    if (hours > 0) return TwoUnits(hours, 'h', minutes, 'm');
    if (minutes > 0) return TwoUnits(minutes, 'm', seconds % SecondsInMinute, 's');
    return fmt::format("{}s", std::max(seconds, 0));
}

std::string GetTimerString(int seconds) {
    // The remainder is taken before `std::abs`, so even the lowest `int` has a valid absolute
    // value. 3725 leaves 125, shown as "02:05".
    const int inHour = std::abs(seconds % SecondsInHour);
    return fmt::format("{:02}:{:02}", inHour / SecondsInMinute, inHour % SecondsInMinute);
}

std::string GetTimerString(float seconds) {
    // NaN and infinity count as 0, since converting them to `int` below would be undefined.
    const float inHour = std::isfinite(seconds) ? std::fmod(std::abs(seconds), float{SecondsInHour}) : 0;
    const int milliseconds = static_cast<int>((inHour - std::trunc(inHour)) * 1000);
    return fmt::format("{}:{:02}", GetTimerString(static_cast<int>(inHour)), milliseconds / 10);
}

}  // namespace orvex::Utils
