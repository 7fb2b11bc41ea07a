#pragma once

#include <string>
#include <vector>

#include "core/saves/player_data_object.h"
#include "core/types/setting_types.h"

namespace orvex {

/// The choices that make up the player's avatar: at most one for each area and type.
class CustomizationPlayerDataObject : public PlayerDataObject {
public:
    struct CustomizationData {
        CustomizationArea m_customizationArea{};
        CustomizationType m_customizationType{};
        std::string m_customizationName;  ///< The id of the chosen configuration.

        SaveFields Fields();
    };

    const std::vector<CustomizationData>& CustomizationDataList() const { return m_customizationData; }
    const CustomizationData* GetCustomizationData(CustomizationArea area, CustomizationType type) const;

    /// Takes a configuration's `m_area`, `m_type` and `m_id`, and reports the choice to analytics.
    void SetOrCreateCustomizationData(CustomizationArea area, CustomizationType type, const std::string& id);

private:
    SaveFields Fields() override;

    std::vector<CustomizationData> m_customizationData;
};

}  // namespace orvex
