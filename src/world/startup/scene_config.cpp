/*
 * Turns an area or a set of scene types into a list of scenes, compares it with what is loaded,
 * and runs the loads and unloads that make up the difference. The overloads of `Load` all end in
 * the one that takes a `SceneList`. Lists hold pointers into `m_scenes`, and making one writes the
 * `m_active` flags there, so load a list before making the next, and do not resize `m_scenes`
 * while one is in use. Detail tables are applied only once the scenes are in.
 */
#include "world/startup/scene_config.h"

#include "core/types/layers.h"
#include "engine/content/scene_loading.h"
#include "engine/navigation/nav_mesh.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/kit/text_label_custom.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

constexpr float kAlmostLoaded = 0.99F;

template <class List, class Key, class Member>
auto* FindBy(List& list, Member member, Key key) {
    const auto found = std::ranges::find(list, key, member);
    return found == list.end() ? nullptr : &*found;
}

/// True when that took any darkening. A dialog keeps the world out of view already, and its board stays before the
/// player's eyes while the new scenes wake: black there would leave seconds of nothing between the board and the area.
bool BlackOutView() {
    // A view that is black already counts as no darkening, so the caller spends no frame on it.
    if (!Player::Instance || Player::Instance->ScreenFade()->CurrentAlpha() >= 1) return false;
    if (ModalDialog::Current && ModalDialog::Current->IsActive) return false;
    Player::Instance->ScreenFade()->SetFadeLevel(1);
    return true;
}

void RevealLoadingRoots() {
    for (const Ref<Scene>& scene : Scene::Loaded()) {
        const auto roots = scene->Roots();
        // Only the first root with the tag is switched on in each scene; scenes that were kept are
        // searched too.
        const auto root = std::ranges::find(roots, Tags::SceneLoading, &Object::Tag);
        if (root != roots.end()) (*root)->SetActive(true);
    }
}

void AwakeAllText() {
    for (const auto& label : FindComponents<TextLabelCustom>(Inactive::Include)) label->CallAwake();
    for (const auto& label : FindComponents<TextPanelLabelCustom>(Inactive::Include)) label->CallAwake();
}

}  // namespace

DESCRIBE_TYPE(AreaLOD) {
    FIELD(m_areaType);
    FIELD(m_level);
}

DESCRIBE_TYPE(AreaLODData) {
    FIELD(m_areaType);
    FIELD(m_levels);
}

AreaLODData AreaLODData::Merge(const AreaLODData& first, const AreaLODData& second) {
    AreaLODData merged = first;
    // `std::max` goes by the order of `LODLevel`'s values. Entries past the shorter table keep
    // what `first` has: with 3 entries against 2, the third is `first`'s.
    for (std::size_t i = 0; i < std::min(first.m_levels.size(), second.m_levels.size()); ++i) {
        merged.m_levels[i].m_level = std::max(first.m_levels[i].m_level, second.m_levels[i].m_level);
    }
    return merged;
}

void AreaLODData::Apply() const {
    for (const AreaLOD& entry : m_levels) {
        for (const Ref<SceneLOD>& group : SceneLOD::Get(entry.m_areaType)) {
            if (group) group->Apply(entry.m_level);
        }
    }
}

DESCRIBE_TYPE(SceneConfig::SceneData) {
    FIELD(m_sceneType);
    FIELD(m_sceneName);
    FIELD(m_active);
}

DESCRIBE_TYPE(SceneConfig::AreaSceneData) {
    FIELD(m_areaType);
    FIELD(m_active);
    FIELD(m_loaded);
}

DESCRIBE_TYPE(SceneConfig) {
    FIELD(m_startArea);
    FIELD(m_dependencies);
    FIELD(m_scenes);
    FIELD(m_useLODs);
    FIELD(m_lods);
}

// Lists of scenes

SceneConfig::SceneData* SceneConfig::GetSceneData(SceneType sceneType) {
    return FindBy(m_scenes, &SceneData::m_sceneType, sceneType);
}

std::optional<SceneConfig::SceneList> SceneConfig::GetSceneList(AreaType areaType) {
    const AreaSceneData* data = FindBy(m_dependencies, &AreaSceneData::m_areaType, areaType);
    return data ? std::optional(GetSceneList(*data)) : std::nullopt;
}

SceneConfig::SceneList SceneConfig::GetSceneList(const AreaSceneData& data) {
    using enum SceneType;
    SceneList list;
    for (const SceneType type : {Manager, Main, DojoInterior, SocialHubInterior}) {
        SceneData* scene = GetSceneData(type);
        // With `m_loaded` at Manager | Main, 2 + 4 = 6, the test passes for those two and fails
        // for DojoInterior, 8.
        if (!scene || !HasAll(data.m_loaded, type)) continue;
        scene->m_active = type == data.m_active;
        list.push_back(scene);
    }
    return list;
}

SceneConfig::SceneList SceneConfig::GetSceneList(SceneType sceneTypes, SceneType active) {
    SceneList list;
    for (SceneData& scene : m_scenes) {
        if (!HasAll(sceneTypes, scene.m_sceneType)) continue;
        // Scenes left out keep their old flag, which has no effect: `CreateDiff` reads it only for
        // scenes in the list.
        scene.m_active = scene.m_sceneType == active;
        list.push_back(&scene);
    }
    return list;
}

// Walks `m_scenes`, so loads are started in the configuration's order, not the list's, and a
// loaded scene that the configuration does not name is left alone.
SceneConfig::Diff SceneConfig::CreateDiff(const SceneList& scenes) const {
    Diff diff;
    for (const SceneData& scene : m_scenes) {
        if (scene.m_sceneName.empty()) continue;
        const bool isLoaded = Scene::Find(scene.m_sceneName) != nullptr;
        if (std::ranges::count(scenes, scene.m_sceneName, &SceneData::m_sceneName) > 0) {
            (isLoaded ? diff.keep : diff.load).push_back(&scene);
            if (scene.m_active) diff.active = &scene;
        } else if (isLoaded) {
            diff.unload.push_back(&scene);
        }
    }
    return diff;
}

// Loading

Task<> SceneConfig::Load() {
    SceneList all;
    for (const SceneData& scene : m_scenes) all.push_back(&scene);
    return Load(std::move(all));
}

Task<> SceneConfig::Load(AreaType areaType, bool applyLOD) {
    const std::optional<SceneList> scenes = GetSceneList(areaType);
    // An area without an entry ends the task here, with no scene touched and `LoadPercent` as it
    // was.
    if (!scenes) co_return;
    co_await Load(*scenes);
    if (applyLOD && m_useLODs) ApplyLOD(areaType);
}

Task<> SceneConfig::Load(SceneList scenes) {
    const Diff diff = CreateDiff(scenes);
    co_await RunOperations(diff);
    // The frame lets the black be drawn before the new roots are switched on.
    if (!diff.load.empty() && BlackOutView()) co_await NextFrame();
    RevealLoadingRoots();
    AwakeAllText();
    // The physics step of the next frame takes in the new colliders, which the navigation then reads.
    co_await NextFrame();
    co_await NavMesh::Prepare();
    co_await NextFrame();

    // `active` is null when no scene in the list was flagged, and then none is chosen here.
    if (Scene* active = diff.active ? Scene::Find(diff.active->m_sceneName) : nullptr) Scene::SetActive(*active);
    // Set last, because `PreloadAllScenes` in the scene loader polls for 1 as the sign that the
    // scenes can be used.
    LoadPercent = 1;
}

Task<> SceneConfig::RunOperations(Diff diff) {
    std::vector<SceneOperation> operations;
    for (const SceneData* scene : diff.unload) operations.push_back(UnloadSceneAsync(scene->m_sceneName));
    for (const SceneData* scene : diff.load) operations.push_back(LoadSceneAsync(scene->m_sceneName));

    // Having no operations skips the loop, which also keeps the division below from dividing by
    // zero. Otherwise one more frame passes after the last operation is done.
    for (bool isDone = operations.empty(); !isDone; co_await NextFrame()) {
        float progress = 0;
        for (const SceneOperation& operation : operations) progress += operation.Progress();
        // The mean of all operations: one at 1 and one at 0.5 give 0.75. Both at 1 would give 1,
        // but the cap holds it at 0.99 while `Load` still has work to do.
        LoadPercent = std::min(progress / static_cast<float>(operations.size()), kAlmostLoaded);
        isDone = std::ranges::all_of(operations, &SceneOperation::IsDone);
    }
}

// Levels of detail

const AreaLODData* SceneConfig::GetLODData(AreaType areaType) const {
    return FindBy(m_lods, &AreaLODData::m_areaType, areaType);
}

const AreaLODData* SceneConfig::GetCurrentLOD() const {
    return AreaManager::Instance ? GetLODData(AreaManager::Instance->CurrentArea()) : nullptr;
}

void SceneConfig::ApplyLOD(AreaType areaType) const {
    if (const AreaLODData* data = GetLODData(areaType)) data->Apply();
}

}  // namespace orvex
