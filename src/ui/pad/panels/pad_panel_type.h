#pragma once

namespace orvex {

/// Analytics rely on these names.
enum class PadPanelType { Main, Map, Mission, Armory, Settings, Customization, Multiplayer };

/// The others are shown in place.
constexpr bool OpensInDrawer(PadPanelType type) {
    return type != PadPanelType::Main && type != PadPanelType::Customization;
}

}  // namespace orvex
