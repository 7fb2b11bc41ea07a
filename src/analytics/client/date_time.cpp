/*
 * Converts between ISO 8601 text and a DateTime, which holds the moment in UTC and the zone's
 * offset separately. Parse checks the fixed-width part first, then eats an optional fraction and
 * an optional zone from the front of the remaining text. Both writers add the offset back, so the
 * text shows the zone's own clock.
 */
#include "analytics/client/date_time.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

namespace orvex::Tidewell::Analytics {
namespace {

using namespace std::chrono;

// Matches Ticks: seven decimal digits count ten-millionths of a second, and the largest, 9999999,
// fits an int.
constexpr size_t kFractionDigits = 7;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

/// Whether `text` is like `shape`, in which 0 stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
    // Texts of different lengths are never equal, so a text that is too short fails here as well.
    return std::ranges::equal(text, shape, [](char a, char b) { return b == '0' ? IsDigit(a) : a == b; });
}

int Number(std::string_view digits) { return std::stoi(std::string(digits)); }

/// Takes fractional seconds off the front of `text`, if it begins with any.
DateTime::Ticks TakeFraction(std::string_view& text) {
    // A dot without a digit stays in the text, which makes Parse reject it as an unknown zone.
    if (text.size() < 2 || text[0] != '.' || !IsDigit(text[1])) return {};
    std::string digits(text.begin() + 1, std::find_if_not(text.begin() + 1, text.end(), IsDigit));
    text.remove_prefix(digits.size() + 1);
    // Pads or cuts to whole ticks: ".5" becomes 5000000, and an eighth digit is dropped without
    // rounding. The prefix must be removed before this, while the size is still that of the input.
    digits.resize(kFractionDigits, '0');
    return DateTime::Ticks(Number(digits));
}

}  // namespace

DateTime DateTime::Now(Zone zone) { return {floor<Ticks>(system_clock::now()), zone}; }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (!HasShape(text.substr(0, kShape.size()), kShape)) return std::nullopt;
    // Captures the view by reference, so after the prefix is removed the same lambda reads the
    // zone's digits.
    const auto pair = [&](size_t at) { return Number(text.substr(at, 2)); };
    const year_month_day date = year(Number(text.substr(0, 4))) / pair(5) / pair(8);
    // Refuses days that the calendar lacks, such as February 30, and also hour 24 and second 60.
    if (!date.ok() || pair(11) > 23 || pair(14) > 59 || pair(17) > 59) return std::nullopt;

    DateTime result{sys_days(date) + hours(pair(11)) + minutes(pair(14)) + seconds(pair(17))};
    text.remove_prefix(kShape.size());
    result.utc += TakeFraction(text);

    if (HasShape(text, "+00:00") || HasShape(text, "-00:00")) {
        result.zone = Zone::Offset;
        result.offset = (hours(pair(1)) + minutes(pair(4))) * (text[0] == '-' ? -1 : 1);
        // The digits were read as if they were UTC. For "12:00:00+02:00" the offset is 120
        // minutes, which makes it 10:00 UTC.
        result.utc -= result.offset;
    } else if (text == "Z") {
        result.zone = Zone::Utc;
    } else if (!text.empty()) {
        return std::nullopt;
    }
    return result;
}

std::string DateTime::ToRoundTripText() const {
    std::string text = ToClockText();
    if (const int64_t fraction = (utc - floor<seconds>(utc)).count()) {
        text += fmt::format(".{:0{}}", fraction, kFractionDigits);
        // 5000000 ticks give ".5000000" and then ".5". The fraction is not zero here, so the
        // erasing stops at a digit before it reaches the dot.
        text.erase(text.find_last_not_of('0') + 1);
    }
    if (zone != Zone::Offset) return zone == Zone::Utc ? text + "Z" : text;
    const auto distance = std::abs(offset.count());
    return fmt::format("{}{}{:02}:{:02}", text, offset.count() < 0 ? '-' : '+', distance / 60, distance % 60);
}

std::string DateTime::ToClockText() const {
    // Rounds down rather than towards zero, which keeps the time of day from going negative before
    // 1970.
    const sys_seconds clock = floor<seconds>(utc + offset);
    const year_month_day date(floor<days>(clock));
    const hh_mm_ss time(clock - sys_days(date));
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

}  // namespace orvex::Tidewell::Analytics
