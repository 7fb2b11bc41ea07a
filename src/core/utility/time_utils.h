#pragma once

#include <chrono>
#include <string>

namespace orvex::Utils {

inline constexpr int SecondsInMinute = 60;
inline constexpr int SecondsInHour = 3600;
inline constexpr int SecondsInDay = 86400;

using DateTime = std::chrono::system_clock::time_point;

DateTime ConvertEpochTimestampToDateTime(int epochTimestamp);

/// Whole seconds since 1970 UTC, rounded down and held within 32 bits.
int ConvertDateTimeToEpochTimestamp(DateTime time);
int ConvertDateTimeToEpochDay(DateTime time);

/// The largest unit and the one below it: "1d 1h", "59m 59s", "1h".
std::string ConvertSecondsToMeaningfulTimeSpanString(int seconds);

/// "mm:ss". Whole hours and the sign are not shown.
std::string GetTimerString(int seconds);

/// "mm:ss:ff", with hundredths rounded down.
std::string GetTimerString(float seconds);

}  // namespace orvex::Utils
