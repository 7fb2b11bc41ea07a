#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/layer_mask.h"
#include "engine/system/json.h"

namespace engine {

/// The settings of `content/project.json`.
struct ProjectSettings {
    static const ProjectSettings& Get();
    /// Adds a fault for each setting that is wrong, and keeps the rest.
    static ProjectSettings Read(Json document, std::vector<std::string>& faults);

    /// These throw `ContentFault` for an unknown name.
    int ReadLayer(const Json& json) const;
    LayerMask ReadMask(const Json& json) const;
    const std::string& ReadTag(const Json& json) const;

    std::string name;
    std::string version;
    std::string firstScene;
    /// By number; empty where unused. Written as `"layers": { "Default": 0, ... }`.
    std::array<std::string, kLayerCount> layers;
    std::vector<std::string> tags;
    /// For each layer, those it collides with. Written as `"collisions": { "Fruit": ["Ground", ...] }`: two layers
    /// collide unless one of them has a list that leaves the other out.
    std::array<LayerMask, kLayerCount> collisions;
    /// The whole file, for the settings that one system alone reads, such as "qualityLevels".
    Json document;
};

}  // namespace engine
