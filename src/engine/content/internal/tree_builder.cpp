/*
 * Builds a detached object tree from JSON in two passes. The first recursively makes the objects,
 * sets their own properties and attaches components, queueing each component with its JSON node
 * and its place for fault messages. The second works through that queue in slices, so the reading
 * can be spread over several calls. The queue holds raw pointers into the tree and the document,
 * so both must stay alive until it is drained.
 */
#include "engine/content/internal/tree_builder.h"

#include "engine/content/internal/field_reader.h"
#include "engine/content/project.h"
#include "engine/content/record_json.h"
#include "engine/scene/internal/world.h"

namespace engine {

std::unique_ptr<Object> TreeBuilder::BuildShape(const Json& json) {
    std::unique_ptr<Object> root = World::NewObject({});
    Build(*root, json, json["name"].AsText());
    return root;
}

void TreeBuilder::Build(Object& object, const Json& json, const std::string& path) {
    m_place.Within("", path, [&] {
        for (const auto& [key, value] : json.Members())
            m_place.Within(".", key, [&] { SetProperty(object, key, value); });
    });
    for (const Json& source : json["components"].Items()) {
        std::string place = path + ":" + source["type"].AsText();
        m_place.Within("", place, [&] {
            std::unique_ptr<Described> made = FieldReader::Create(source, TypeOf<Component>());
            Component& component =
                World::Link(std::unique_ptr<Component>(static_cast<Component*>(made.release())), object);
            // Queued before "enabled" is read, so a throw there still leaves the component's
            // fields in line.
            m_unread.push_back({&component, &source, std::move(place)});
            if (source.Contains("enabled")) component.SetEnabled(ReadJson<bool>(source["enabled"]));
        });
    }
    for (const Json& child : json["children"].Items()) {
        const std::string& name = child["name"].AsText();
        // A child "Hand" of "Arm" gets the path "Arm/Hand"; under a nameless root it is just
        // "Hand".
        Build(World::Link(World::NewObject({}), object), child, path.empty() ? name : path + "/" + name);
    }
}

// Keys not listed here, such as "components" and "children", pass through without effect.
void TreeBuilder::SetProperty(Object& object, std::string_view key, const Json& value) {
    if (key == "name") object.SetName(ReadJson<std::string>(value));
    if (key == "position") object.SetLocalPosition(ReadJson<Vec3>(value));
    if (key == "rotation") object.SetLocalRotation(ReadJson<Quat>(value));
    if (key == "scale") object.SetLocalScale(ReadJson<Vec3>(value));
    if (key == "active") object.SetActive(ReadJson<bool>(value));
    if (key == "layer") object.SetLayer(ProjectSettings::Get().ReadLayer(value));
    if (key == "tag") object.SetTag(ProjectSettings::Get().ReadTag(value));
}

// The position survives between calls: with five components queued and `most` at 2, successive
// calls return false, false, true. An empty queue gives true at once.
bool TreeBuilder::ReadFields(std::size_t most) {
    for (; m_read < m_unread.size() && most > 0; ++m_read, --most) {
        const auto& [component, json, place] = m_unread[m_read];
        const Type& type = component->GetType();
        m_place.Within("", place, [&] {
            FieldReader(m_place, &component->Owner())
                .ReadFields(*json, type, type.Address(*component), {"type", "enabled"});
        });
    }
    return m_read == m_unread.size();
}

}  // namespace engine
