#pragma once

#include <array>
#include <string_view>

namespace orvex {

/// The lobby's region tokens. A session starts in the fixed region of the global connection settings.
struct NetworkRegion {
    static constexpr std::string_view Automatic = "";  ///< The lobby picks.
    static constexpr std::string_view Asia = "asia";
    static constexpr std::string_view ChineseMainland = "cn";
    static constexpr std::string_view Japan = "jp";
    static constexpr std::string_view Europe = "eu";
    static constexpr std::string_view SouthAmerica = "sa";
    static constexpr std::string_view SouthKorea = "kr";
    static constexpr std::string_view USAEast = "us";
    static constexpr std::string_view USAWest = "usw";

    /// Every region outside the Chinese mainland.
    static constexpr std::array<std::string_view, 7> GlobalRegions = {Asia,       Japan,   Europe, SouthAmerica,
                                                                      SouthKorea, USAEast, USAWest};
};

}  // namespace orvex
