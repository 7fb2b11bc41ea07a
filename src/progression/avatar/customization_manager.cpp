/*
 * Looks up the avatar choices on offer and keeps the player's picks in the save data. A pick is
 * stored as an id under its area and type, and the catalogue turns that id back into a config. On
 * start, the defaults are saved first and only then is the manager announced as ready, so
 * listeners can count on both.
 */
#include "progression/avatar/customization_manager.h"

#include <fmt/format.h>

#include "core/saves/objects/customization_data.h"
#include "core/saves/player_data_manager.h"

namespace orvex {
namespace {

CustomizationPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<CustomizationPlayerDataObject>(); }

}  // namespace

DESCRIBE_TYPE(CustomizationManager::CustomizationOption) {
    FIELD(m_area);
    FIELD(m_type);
    FIELD(m_defaultCustomization).Required();
    FIELD(m_configs);
}

DESCRIBE_TYPE(CustomizationManager) { FIELD(m_customizationOptions); }

void CustomizationManager::CustomizationOption::Check(Faults& faults) const {
    for (const Ref<CustomizationConfigBase>& config : m_configs) {
        // A choice is saved under its own area and type, not those of the option that lists it, so
        // a mismatch would put the pick in a slot this option does not serve. Empty entries are
        // passed over here.
        if (config && (config->m_area != m_area || config->m_type != m_type))
            faults.push_back(fmt::format("The choice \"{}\" is for another area or type.", config->m_id));
    }
}

Ref<CustomizationManager> CustomizationManager::Instance() {
    // This may find a manager that has not started yet, so a result does not mean that IsReady
    // holds.
    if (!s_instance) s_instance = FindComponent<CustomizationManager>();
    return s_instance;
}

void CustomizationManager::OnStart() {
    SetupDefaultCustomizations();
    // The instance and the flag are set before the event is raised, so that IsReady is already
    // true for its listeners.
    s_instance = this;
    m_initializationComplete = true;
    OnInitializationComplete->Raise();
}

void CustomizationManager::SetupDefaultCustomizations() {
    for (const CustomizationOption& option : m_customizationOptions) {
        // Just the presence of an entry is tested: a saved id stays even if the catalogue no
        // longer lists it.
        if (!Saved().GetCustomizationData(option.m_area, option.m_type))
            SaveNewCustomizationConfig(*option.m_defaultCustomization);
    }
}

std::span<const Ref<CustomizationConfigBase>> CustomizationManager::GetCustomizationConfigs(
    CustomizationArea area, CustomizationType customizationType) const {
    for (const CustomizationOption& option : m_customizationOptions) {
        // The first match wins, so a second option for the same pair is never reached. The span
        // points into the option's own list and is valid only while that list is unchanged.
        if (option.m_area == area && option.m_type == customizationType) return option.m_configs;
    }
    return {};
}

Ref<CustomizationConfigBase> CustomizationManager::GetCustomizationConfig(CustomizationArea area,
                                                                          CustomizationType customizationType,
                                                                          std::string_view configID) const {
    for (const Ref<CustomizationConfigBase>& config : GetCustomizationConfigs(area, customizationType)) {
        if (config->m_id == configID) return config;
    }
    return nullptr;
}

void CustomizationManager::SaveNewCustomizationConfig(const CustomizationConfigBase& config) {
    Saved().SetOrCreateCustomizationData(config.m_area, config.m_type, config.m_id);
}

bool CustomizationManager::IsCustomizationOptionSaved(const CustomizationConfigBase& config) const {
    const auto* entry = Saved().GetCustomizationData(config.m_area, config.m_type);
    return entry && entry->m_customizationName == config.m_id;
}

}  // namespace orvex
