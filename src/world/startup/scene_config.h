#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/task.h"
#include "world/areas/scene_lod.h"

namespace orvex {

enum class SceneType { Manager = 2, Main = 4, DojoInterior = 8, SocialHubInterior = 16 };
FLAG_OPERATORS(SceneType);

struct AreaLOD {
    DECLARE_RECORD(AreaLOD);

    AreaType m_areaType = AreaType::Unknown;
    LODLevel m_level = LODLevel::Culled;
};

/// The level of detail of every area while the player is in one of them.
struct AreaLODData {
    DECLARE_RECORD(AreaLODData);

    /// The higher level of each pair of entries. Both tables must list the same areas in the same order.
    static AreaLODData Merge(const AreaLODData& first, const AreaLODData& second);
    void Apply() const;

    AreaType m_areaType = AreaType::Unknown;
    std::vector<AreaLOD> m_levels;
};

/// The scenes of the hub, which of them each area needs, and the loading that brings those in. Start one load at a
/// time.
class SceneConfig : public Asset {
    DECLARE_TYPE(SceneConfig, Asset);

public:
    using SceneType = orvex::SceneType;
    using AreaLOD = orvex::AreaLOD;
    using AreaLODData = orvex::AreaLODData;

    struct SceneData {
        DECLARE_RECORD(SceneData);

        SceneType m_sceneType = SceneType::Manager;
        std::string m_sceneName;
        bool m_active = false;  ///< Whether it is to become the active scene. Making a list writes it.
    };

    struct AreaSceneData {
        DECLARE_RECORD(AreaSceneData);

        AreaType m_areaType = AreaType::Unknown;
        SceneType m_active = SceneType::Main;
        SceneType m_loaded = SceneType::Manager | SceneType::Main;
    };

    using SceneList = std::vector<const SceneData*>;

    struct Diff {
        SceneList load;
        SceneList unload;
        SceneList keep;
        const SceneData* active = nullptr;
    };

    SceneData* GetSceneData(SceneType sceneType);
    /// Nothing for an area that has no entry.
    std::optional<SceneList> GetSceneList(AreaType areaType);
    SceneList GetSceneList(const AreaSceneData& data);
    SceneList GetSceneList(SceneType sceneTypes, SceneType active);
    Diff CreateDiff(const SceneList& scenes) const;

    /// All the scenes.
    Task<> Load();
    Task<> Load(AreaType areaType, bool applyLOD);
    Task<> Load(SceneType sceneTypes, SceneType active) { return Load(GetSceneList(sceneTypes, active)); }
    /// Unloads the others. If it has loaded any, it leaves the player's view black.
    Task<> Load(SceneList scenes);

    const AreaLODData* GetLODData(AreaType areaType) const;
    const AreaLODData* GetCurrentLOD() const;
    void ApplyLOD(AreaType areaType) const;
    void ApplyLOD(const AreaLODData& lodData) const { lodData.Apply(); }
    void ApplyLOD(LODLevel level) const { SceneLOD::ApplyAll(level); }

    AreaType m_startArea = AreaType::Unknown;
    bool m_useLODs = true;
    float LoadPercent = 0;  ///< From 0 to 1, which it reaches only when a load has ended.

private:
    Task<> RunOperations(Diff diff);

    std::vector<AreaSceneData> m_dependencies;
    std::vector<SceneData> m_scenes;
    std::vector<AreaLODData> m_lods;
};

}  // namespace orvex
