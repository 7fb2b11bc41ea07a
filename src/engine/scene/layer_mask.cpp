/*
 * Translates between layer names in the project settings and the bits of a mask, where a layer's
 * number is its index in the list of names.
 */
#include "engine/scene/layer_mask.h"

#include <algorithm>

#include "engine/content/project.h"
#include "engine/reflection/type.h"

namespace engine {

int LayerFromName(std::string_view name) {
    const auto& layers = ProjectSettings::Get().layers;
    const auto found = std::ranges::find(layers, name);
    // An empty name is refused because it would match the first unnamed layer.
    return name.empty() || found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
}

std::string_view LayerName(int layer) {
    return layer >= 0 && layer < kLayerCount ? std::string_view(ProjectSettings::Get().layers[layer])
                                             : std::string_view();
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, for which Of returns no bits.
    for (const std::string_view name : names) mask = mask | Of(LayerFromName(name));
    return mask;
}

void LayerMask::FromJson(const Json& json) { *this = ProjectSettings::Get().ReadMask(json); }

void LayerMask::ToJson(Json& json) const {
    json = Json::Array();
    // Layers without a name cannot be written and are left out.
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (Contains(layer) && !LayerName(layer).empty()) json.Append(LayerName(layer));
}

}  // namespace engine
