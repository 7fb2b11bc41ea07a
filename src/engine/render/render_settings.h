#pragma once

#include <string>
#include <vector>

#include "engine/render/assets/keyword_set.h"

namespace engine {

/// One of the "qualityLevels" of content/project.json, lowest first.
struct QualityLevel {
    std::string name = "Default";
    int samples = 1;
    int shadowMapSize = 2048;  ///< 0 for no sun shadows.
};

/// Switches on one of the global keywords `MATERIAL_QUALITY_LOW`, `_MEDIUM` and `_HIGH`.
enum class MaterialQuality { Low, Medium, High };

/// How the picture is drawn, for the whole run. They can be set and read without a graphics card.
class RenderSettings {
public:
    static RenderSettings& Get();

    RenderSettings();

    const std::vector<QualityLevel>& QualityLevels() const { return m_levels; }
    /// The highest at first.
    int QualityIndex() const { return m_qualityIndex; }
    const QualityLevel& Quality() const { return m_levels[m_qualityIndex]; }
    /// Clamped to the levels that there are.
    void SetQualityIndex(int index);

    void SetMaterialQuality(MaterialQuality quality);

    /// On for every material.
    KeywordSet globalKeywords;
    /// The size at which the screen's picture is drawn, relative to the one at which it is shown.
    float renderScale = 1;
    /// Multiplies every renderer's draw distance.
    float lodBias = 1;
    /// Shaders see it as `SHADER_LOD`; below 200 they leave out highlights.
    int maxShaderLod = 1000;
    /// How many times textures from files are halved.
    int textureLimit = 0;

private:
    std::vector<QualityLevel> m_levels;
    int m_qualityIndex = 0;
};

}  // namespace engine
