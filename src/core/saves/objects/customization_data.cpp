/*
 * Keeps a list of avatar choices, looked up by the pair of area and type, and reports each new
 * choice to analytics. Reading and writing share one linear search, and writing either renames the
 * entry it finds or appends a new one.
 */
#include "core/saves/objects/customization_data.h"

#include <algorithm>

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {
namespace {

// Taking the list as auto& lets one search serve both callers: a const list gives a const pointer,
// a mutable one a pointer to write through. The result points into the vector, so a later append
// can invalidate it.
auto* FindChoice(auto& choices, CustomizationArea area, CustomizationType type) {
    const auto found = std::ranges::find_if(choices, [=](const auto& choice) {
        return choice.m_customizationArea == area && choice.m_customizationType == type;
    });
    return found == choices.end() ? nullptr : &*found;
}

}  // namespace

SAVE_CLASS(CustomizationPlayerDataObject);

SaveFields CustomizationPlayerDataObject::Fields() { return {SAVED(m_customizationData)}; }

SaveFields CustomizationPlayerDataObject::CustomizationData::Fields() {
    return {SAVED(m_customizationArea), SAVED(m_customizationType), SAVED(m_customizationName)};
}

auto CustomizationPlayerDataObject::GetCustomizationData(CustomizationArea area, CustomizationType type) const
    -> const CustomizationData* {
    return FindChoice(m_customizationData, area, type);
}

void CustomizationPlayerDataObject::SetOrCreateCustomizationData(CustomizationArea area, CustomizationType type,
                                                                 const std::string& id) {
    CustomizationData* choice = FindChoice(m_customizationData, area, type);
    // Built before the entry is overwritten, as it needs the old name. Going from no choice to
    // hat_2 reports N/A and hat_2; going on to hat_3 reports hat_2 and hat_3.
    const Analytics::Events::CustomizationChanged report{
        .customizationArea = area,
        .customizationType = type,
        .previousCustomization = choice ? choice->m_customizationName : "N/A",
        .newCustomization = id,
    };
    if (choice) {
        choice->m_customizationName = id;
    } else {
        m_customizationData.push_back({area, type, id});
    }
    // Reached for an unchanged id too, so choosing the same one again still marks the object dirty
    // and sends an event.
    SetIsDirty(true);
    Analytics::AnalyticsService::EmitEvent(report);
}

}  // namespace orvex
