/*
 * Writes the chosen region into the global connection settings and reads it back from there to
 * show the current choice. The selector keeps no copy, so the choice does not depend on its
 * lifetime. If the configuration fixes the region, the selector is destroyed on creation.
 */
#include "multiplayer/entry/multiplayer_region_selector.h"

#include "core/config/game_config.h"
#include "engine/net/network_config.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/network_region.h"

namespace orvex {

DESCRIBE_TYPE(MultiplayerRegionSelector::RegionToggle) {
    FIELD(m_regionToken);
    FIELD(m_regionToggle);
}

DESCRIBE_TYPE(MultiplayerRegionSelector) {
    FIELD(m_regionToggles);
    FIELD(m_physicalBoard);
    OPERATION(SetRegionAutomatic);
    OPERATION(SetRegionAsia);
    OPERATION(SetRegionJapan);
    OPERATION(SetRegionEurope);
    OPERATION(SetRegionSouthKorea);
    OPERATION(SetRegionSouthAmerica);
    OPERATION(SetRegionUSAEast);
}

void MultiplayerRegionSelector::OnCreate() {
    const Ref<GameConfig> config = GameConfig::Instance();
    if (!config || !config->HasFixedRegionOverride()) return;
    if (m_physicalBoard) Destroy(*m_physicalBoard);
    Destroy(Owner());
}

void MultiplayerRegionSelector::OnStart() {
    // A reference into the settings, not a copy: SetIsOn below can lead to SetRegion, which
    // overwrites this string. The loop therefore returns right after it and compares nothing more.
    const std::string& current = net::AppSettings::Global().m_fixedRegion;
    for (const RegionToggle& entry : m_regionToggles) {
        // The first entry with the token ends the search, even if it has no toggle. A token that
        // is not in the list switches nothing on and leaves the setting alone.
        if (entry.m_regionToken != current) continue;
        if (entry.m_regionToggle) entry.m_regionToggle->SetIsOn(true);
        return;
    }
}

void MultiplayerRegionSelector::SetRegion(bool isOn, std::string_view token) {
    // Going from Japan to Europe writes only eu, whichever toggle reports first; acting on the off
    // call could overwrite the new choice.
    if (isOn) net::AppSettings::Global().m_fixedRegion = token;
}

void MultiplayerRegionSelector::SetRegionAutomatic(bool isOn) { SetRegion(isOn, NetworkRegion::Automatic); }
void MultiplayerRegionSelector::SetRegionAsia(bool isOn) { SetRegion(isOn, NetworkRegion::Asia); }
void MultiplayerRegionSelector::SetRegionJapan(bool isOn) { SetRegion(isOn, NetworkRegion::Japan); }
void MultiplayerRegionSelector::SetRegionEurope(bool isOn) { SetRegion(isOn, NetworkRegion::Europe); }
void MultiplayerRegionSelector::SetRegionSouthKorea(bool isOn) { SetRegion(isOn, NetworkRegion::SouthKorea); }
void MultiplayerRegionSelector::SetRegionSouthAmerica(bool isOn) { SetRegion(isOn, NetworkRegion::SouthAmerica); }
void MultiplayerRegionSelector::SetRegionUSAEast(bool isOn) { SetRegion(isOn, NetworkRegion::USAEast); }

}  // namespace orvex
