#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvex::Utils {

inline constexpr std::string_view Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

/// Characters drawn from `Chars`.
std::string RandomString(int length);

/// "1st", "12th", "23rd". A number below 1 gets no suffix.
std::string AddOrdinal(int num);

/// The folder of the content pipeline's package, under the working folder.
std::filesystem::path PackageDir();

}  // namespace orvex::Utils

namespace orvex::Extensions {

/// Shortens UTF-8 text to `maxChars` characters, the last three of them "...".
std::string Truncate(std::string_view value, int maxChars);

}  // namespace orvex::Extensions
