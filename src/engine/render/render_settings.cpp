/*
 * Holds one set of render settings for each run and fills its quality levels from the project's
 * JSON. There is always at least one level and the index stays within the list, so Quality can
 * index it unchecked.
 */
#include "engine/render/render_settings.h"

#include "engine/content/project.h"
#include "engine/scene/per_run.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    static PerRun<RenderSettings> settings;
    return *settings;
}

RenderSettings::RenderSettings() {
    const QualityLevel usual;
    for (const Json& level : ProjectSettings::Get().document["qualityLevels"].Items()) {
        m_levels.push_back({.name = level["name"].AsText(),
                            .samples = level["samples"].AsInt(usual.samples),
                            .shadowMapSize = level["shadowMapSize"].AsInt(usual.shadowMapSize)});
    }
    // Must come before the index is set: an empty list would make it -1.
    if (m_levels.empty()) m_levels.push_back(usual);
    m_qualityIndex = static_cast<int>(m_levels.size()) - 1;
}

void RenderSettings::SetQualityIndex(int index) {
    // With three levels, 7 becomes 2 and -1 becomes 0.
    m_qualityIndex = std::clamp(index, 0, static_cast<int>(m_levels.size()) - 1);
}

void RenderSettings::SetMaterialQuality(MaterialQuality quality) {
    // All three are set on each call, so the keyword chosen earlier goes off.
    globalKeywords.Set("MATERIAL_QUALITY_LOW", quality == MaterialQuality::Low);
    globalKeywords.Set("MATERIAL_QUALITY_MEDIUM", quality == MaterialQuality::Medium);
    globalKeywords.Set("MATERIAL_QUALITY_HIGH", quality == MaterialQuality::High);
}

}  // namespace engine
