/*
 * Runs the engine inside a test: it starts a runtime, turns inline JSON into content and advances
 * frames by hand. Spawn and LoadObjects define their JSON under a fresh path and then load it like
 * other content. The stepping helpers all go through Step, which lets the workers finish before a
 * frame.
 */
#include "support/scene_test.h"

#include <cmath>

#include "engine/content/content_folders.h"
#include "engine/content/scene_loading.h"
#include "engine/scene/internal/world.h"
#include "engine/system/worker_pool.h"

namespace engine {

void SceneTest::StartRuntime() {
    // The old runtime must be gone before the new one is constructed; assigning alone would let
    // the two overlap.
    EndRuntime();
    m_runtime = std::make_unique<Runtime>(RuntimeOptions{DefaultContentFolders(), DataFolder(), 1});
}

Object& SceneTest::Spawn(std::string_view json, Object* parent) {
    // The counter gives each definition its own path, so an earlier one is not redefined.
    const std::string path = fmt::format("test/Spawned{}", ++m_inlineCount);
    Content::Define(path, std::string(json));
    return Instantiate(*Content::Load<Object>(path), parent);
}

void SceneTest::LoadObjects(std::string_view json) {
    const std::string name = fmt::format("test{}", ++m_inlineCount);
    Content::Define("scenes/" + name, fmt::format("{{ \"objects\": {} }}", json));
    LoadScene(name);
}

Object& SceneTest::Find(std::string_view name) {
    for (const auto& scene : World::Get().Scenes()) {
        for (Object* root : scene->Roots()) {
            if (root->Name() == name) return *root;
            if (Object* found = root->FindDescendant(name)) return *found;
        }
    }
    throw std::logic_error(fmt::format("there is no object \"{}\"", name));
}

void SceneTest::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) {
        // Background work ends before the next frame, as in the scripted plays, so that a test repeats exactly.
        Runtime::Workers().WaitUntilIdle();
        m_runtime->Step(frameTime);
    }
}

void SceneTest::StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3f))); }

bool SceneTest::StepUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before the first step and again after each one, ahead of the
    // deadline.
    for (const double end = Time::PreciseUnscaledNow() + seconds; !done(); Step())
        if (Time::PreciseUnscaledNow() >= end) return false;
    return true;
}

}  // namespace engine
