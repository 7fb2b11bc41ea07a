#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "progression/avatar/customization_config.h"

namespace orvex {

/// The catalogue of avatar choices. When it starts, it saves the default wherever the player has not chosen.
class CustomizationManager : public Component {
    DECLARE_TYPE(CustomizationManager, Component);

public:
    using CustomizationArea = orvex::CustomizationArea;
    using CustomizationType = orvex::CustomizationType;

    /// The choices for one area and type.
    struct CustomizationOption {
        DECLARE_RECORD(CustomizationOption);
        void Check(Faults& faults) const;

        CustomizationArea m_area = CustomizationArea::Outfit;
        CustomizationType m_type = CustomizationType::Colour;
        Ref<CustomizationConfigBase> m_defaultCustomization;
        std::vector<Ref<CustomizationConfigBase>> m_configs;  ///< In the panel's order.
    };

    static inline PerRun<Event<>> OnInitializationComplete;

    /// Searches the scenes until one has started. May be empty.
    static Ref<CustomizationManager> Instance();
    static bool IsReady() { return s_instance && s_instance->InitializationComplete(); }

    bool InitializationComplete() const { return m_initializationComplete; }

    /// Empty where nothing is offered.
    std::span<const Ref<CustomizationConfigBase>> GetCustomizationConfigs(CustomizationArea area,
                                                                          CustomizationType customizationType) const;
    /// Throws unless each is a `T`.
    template <class T>
    std::vector<Ref<T>> GetCustomizationConfigs(CustomizationArea area, CustomizationType customizationType) const {
        std::vector<Ref<T>> configs;
        for (const auto& config : GetCustomizationConfigs(area, customizationType)) configs.push_back(*config.As<T>());
        return configs;
    }
    Ref<CustomizationConfigBase> GetCustomizationConfig(CustomizationArea area, CustomizationType customizationType,
                                                        std::string_view configID) const;

    void SaveNewCustomizationConfig(const CustomizationConfigBase& config);
    bool IsCustomizationOptionSaved(const CustomizationConfigBase& config) const;

private:
    void OnStart() override;
    void SetupDefaultCustomizations();

    static inline PerRun<Ref<CustomizationManager>> s_instance;

    std::vector<CustomizationOption> m_customizationOptions;
    bool m_initializationComplete = false;
};

}  // namespace orvex
