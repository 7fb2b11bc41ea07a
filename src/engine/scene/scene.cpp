/*
 * Passes scene operations on to the world, which keeps the list of scenes, and answers lookups by
 * name from that list.
 */
#include "engine/scene/scene.h"

#include "engine/scene/internal/world.h"

namespace engine {

DESCRIBE_TYPE(Scene) {}

Scene& Scene::Create(std::string name) { return World::Get().AddScene(std::move(name)); }

Scene* Scene::Find(std::string_view name) {
    // Of several scenes with the same name, the earliest in the list wins.
    for (const Ref<Scene>& scene : Loaded())
        if (scene->m_name == name) return scene.Get();
    return nullptr;
}

std::vector<Ref<Scene>> Scene::Loaded() {
    std::vector<Ref<Scene>> loaded;
    // Skips the persistent objects' scene, which must therefore always be present as the first
    // entry.
    for (const auto& scene : std::span(World::Get().Scenes()).subspan(1)) loaded.emplace_back(*scene);
    return loaded;
}

Scene& Scene::Active() { return World::Get().ActiveScene(); }

void Scene::SetActive(Scene& scene) { World::Get().SetActiveScene(scene); }

void Scene::Adopt(Object& object) { World::Get().Move(object, nullptr, this, Keep::WorldPose); }

void Scene::Unload() { World::Get().RemoveScene(*this); }

}  // namespace engine
