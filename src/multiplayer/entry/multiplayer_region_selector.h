#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Toggle;
}

namespace orvex {

/// The board whose toggles choose the region in which the next sessions start. A build that fixes the region has
/// no board.
class MultiplayerRegionSelector : public Component {
    DECLARE_TYPE(MultiplayerRegionSelector, Component);

public:
    struct RegionToggle {
        DECLARE_RECORD(RegionToggle);

        std::string m_regionToken;
        Ref<Toggle> m_regionToggle;
    };

    // For the toggles: each writes its region when it is switched on, and nothing when it is switched off.
    void SetRegionAutomatic(bool isOn);
    void SetRegionAsia(bool isOn);
    void SetRegionJapan(bool isOn);
    void SetRegionEurope(bool isOn);
    void SetRegionSouthKorea(bool isOn);
    void SetRegionSouthAmerica(bool isOn);
    void SetRegionUSAEast(bool isOn);

private:
    void OnCreate() override;
    void OnStart() override;
    static void SetRegion(bool isOn, std::string_view token);

    std::vector<RegionToggle> m_regionToggles;
    Ref<Object> m_physicalBoard;  ///< Goes with the selector when the region is fixed.
};

}  // namespace orvex
