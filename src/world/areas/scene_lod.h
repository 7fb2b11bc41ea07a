#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/reflection/flags.h"
#include "engine/scene/component.h"

namespace orvex {

enum class LODLevel { Culled = 1, Low = 2, Mixed1 = 4, Mixed2 = 8, Mixed3 = 16, High = 32, All = 0x7FFFFFFF };
FLAG_OPERATORS(LODLevel);

/// Objects of one area, each shown only at some levels of detail. Author them as they look at `High`.
class SceneLOD : public Component {
    DECLARE_TYPE(SceneLOD, Component);

public:
    using Level = LODLevel;
    enum class BakeGroup { Ignore, Group01, Group02, Group03, Group04, Group05 };

    struct Data {
        DECLARE_RECORD(Data);

        Ref<Object> m_groupObject;
        Level m_levels = Level::High;
        BakeGroup m_bakeGroup = BakeGroup::Group01;  ///< A label for authors.
    };

    /// The enabled groups of that area.
    static std::vector<Ref<SceneLOD>> Get(AreaType area);
    static void ApplyAll(Level level);
    /// Those that are shown at all of these levels.
    static std::vector<Ref<Object>> GetGameObjects(Level level);
    static std::vector<Ref<Object>> GetGameObjects(BakeGroup bakeGroup);

    void Apply(Level level);

    Event<Level> OnLODApplied;

private:
    void OnEnable() override { (*s_map)[m_type].emplace_back(this); }
    void OnDisable() override { std::erase((*s_map)[m_type], Ref<SceneLOD>(this)); }
    template <class Predicate>
    static std::vector<Ref<Object>> ObjectsWhere(Predicate matches);

    static inline PerRun<std::map<AreaType, std::vector<Ref<SceneLOD>>>> s_map;

    AreaType m_type = AreaType::Unknown;
    std::vector<Data> m_lods;
    Level m_current = Level::High;
};

namespace SceneLODExtensions {

/// One character; "-" for anything but a single level.
std::string_view ToShortName(LODLevel level);

}  // namespace SceneLODExtensions

}  // namespace orvex
