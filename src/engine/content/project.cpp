/*
 * Reads the project's JSON document into `ProjectSettings` and resolves layer, tag and mask names
 * against the result. Layers are read before collisions, because the collision lists name layers.
 * A bad entry in either becomes a fault and the others are kept, whereas the lookups themselves
 * throw to whoever calls them.
 */
#include "engine/content/project.h"

#include <algorithm>

#include "engine/content/internal/library.h"

namespace engine {
namespace {

std::size_t IndexOfName(std::span<const std::string> names, const Json& name, std::string_view what) {
    const auto found = std::ranges::find(names, name.AsText());
    // Unused layers have empty names, so an empty name would otherwise match the first unused slot
    // and pass for a layer.
    if (found != names.end() && !found->empty()) return found - names.begin();
    std::vector<std::string_view> known(names.begin(), names.end());
    std::erase(known, "");
    throw ContentFault(fmt::format("unknown {} {}{}", what, name.Dump(), SuggestName(name.AsText(), known)));
}

void ReadLayers(ProjectSettings& project, Faults& faults) {
    // Set first, so that an entry with number 0 can rename it. When two entries share a number,
    // the later one wins.
    project.layers[0] = "Default";
    for (const auto& [name, number] : project.document["layers"].Members()) {
        const int layer = number.AsInt(-1);
        if (layer >= 0 && layer < kLayerCount) {
            project.layers[layer] = name;
        } else {
            faults.push_back(fmt::format("layers.{}: a layer's number is from 0 to {}", name, kLayerCount - 1));
        }
    }
}

void ReadCollisions(ProjectSettings& project, Faults& faults) {
    auto& collisions = project.collisions;
    collisions.fill(LayerMask::Everything());
    for (const auto& [name, others] : project.document["collisions"].Members()) {
        // Caught per entry, so an unknown name costs only that entry: the assignment never happens
        // and the layer keeps its full mask.
        try {
            collisions[project.ReadLayer(name)] = project.ReadMask(others);
        } catch (const ContentFault& fault) {
            faults.push_back(fmt::format("collisions.{}: {}", name, fault.what()));
        }
    }
    // Makes the table symmetric. If "Fruit" is 1 and lists only "Ground", and layer 3 has no list,
    // row 1 lacks 3, so 1 is taken out of row 3 as well.
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b)
            if (!collisions[a].Contains(b)) collisions[b] = collisions[b] & ~LayerMask::Of(a);
}

}  // namespace

const ProjectSettings& ProjectSettings::Get() { return Library::Get().GetProject(); }

ProjectSettings ProjectSettings::Read(Json document, Faults& faults) {
    ProjectSettings project;
    // Moved in before anything is read, so all the reading below goes through `project.document`.
    project.document = std::move(document);
    project.name = project.document["name"].AsText();
    project.version = project.document["version"].AsText();
    project.firstScene = project.document["firstScene"].AsText();
    for (const Json& tag : project.document["tags"].Items()) project.tags.push_back(tag.AsText());
    ReadLayers(project, faults);
    ReadCollisions(project, faults);
    return project;
}

int ProjectSettings::ReadLayer(const Json& json) const { return static_cast<int>(IndexOfName(layers, json, "layer")); }

const std::string& ProjectSettings::ReadTag(const Json& json) const { return tags[IndexOfName(tags, json, "tag")]; }

// Takes "Everything", an object with "except", a single layer name or an array of names.
// {"except": ["Fruit"]} recurses and inverts, giving all layers but Fruit. Array items are looked
// up as plain layer names, so the two special forms do not work inside an array.
LayerMask ProjectSettings::ReadMask(const Json& json) const {
    if (json.AsText() == "Everything") return LayerMask::Everything();
    if (json.Contains("except")) return ~ReadMask(json["except"]);
    if (!json.IsArray()) return LayerMask::Of(ReadLayer(json));
    LayerMask mask;
    for (const Json& name : json.Items()) mask = mask | LayerMask::Of(ReadLayer(name));
    return mask;
}

}  // namespace engine
