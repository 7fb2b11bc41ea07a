/*
 * Keeps a registry of the enabled groups by area and switches their objects by matching a level
 * against bit masks. Groups enter the registry when enabled and leave it when disabled. ApplyAll
 * hands a level to the registered groups, and Apply switches the objects before it tells the
 * subscribers.
 */
#include "world/areas/scene_lod.h"

namespace orvex {

DESCRIBE_TYPE(SceneLOD::Data) {
    FIELD(m_groupObject);
    FIELD(m_levels);
    FIELD(m_bakeGroup);
}

DESCRIBE_TYPE(SceneLOD) {
    FIELD(m_type);
    FIELD(m_lods);
}

void SceneLOD::Apply(Level level) {
    // The current level starts at High, so a first call with High touches no object and raises no
    // event.
    if (level == m_current) return;
    for (const Data& entry : m_lods) {
        // One shared bit is enough: an entry for Low and High (2 + 32 = 34) is active at High and
        // inactive at Mixed1 (4).
        if (entry.m_groupObject) entry.m_groupObject->SetActive(HasAny(level, entry.m_levels));
    }
    OnLODApplied.Raise(level);
    m_current = level;
}

std::vector<Ref<SceneLOD>> SceneLOD::Get(AreaType area) {
    // A lookup with find does not add an empty entry for an area without groups.
    const auto found = s_map->find(area);
    return found == s_map->end() ? std::vector<Ref<SceneLOD>>() : found->second;
}

void SceneLOD::ApplyAll(Level level) {
    // By copy: applying a level can enable or disable other groups.
    for (const auto groups = *s_map; const auto& [area, ofArea] : groups) {
        for (const Ref<SceneLOD>& group : ofArea) {
            if (group) group->Apply(level);
        }
    }
}

template <class Predicate>
std::vector<Ref<Object>> SceneLOD::ObjectsWhere(Predicate matches) {
    std::vector<Ref<Object>> objects;
    for (const auto& [area, groups] : *s_map) {
        for (const Ref<SceneLOD>& group : groups) {
            for (const Data& entry : group->m_lods) {
                if (entry.m_groupObject && matches(entry)) objects.push_back(entry.m_groupObject);
            }
        }
    }
    return objects;
}

std::vector<Ref<Object>> SceneLOD::GetGameObjects(Level level) {
    // Here every requested bit must be present: a query for Low and High (34) leaves out an entry
    // marked High (32) alone.
    return ObjectsWhere([level](const Data& entry) { return HasAll(entry.m_levels, level); });
}

std::vector<Ref<Object>> SceneLOD::GetGameObjects(BakeGroup bakeGroup) {
    return ObjectsWhere([bakeGroup](const Data& entry) { return entry.m_bakeGroup == bakeGroup; });
}

std::string_view SceneLODExtensions::ToShortName(LODLevel level) {
    switch (level) {
        case LODLevel::Culled: return "C";
        case LODLevel::Low: return "L";
        case LODLevel::Mixed1: return "1";
        case LODLevel::Mixed2: return "2";
        case LODLevel::Mixed3: return "3";
        case LODLevel::High: return "H";
        default: return "-";
    }
}

}  // namespace orvex
