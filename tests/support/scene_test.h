#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"
#include "support/expected_errors.h"
#include "support/temporary_folder.h"

namespace engine {

/// A test with a running game: the real content, an empty data folder, seed 1, and no scene until it loads one.
class SceneTest : public testing::Test {
public:
    static constexpr float kFrameTime = 1.0f / 72;

    SceneTest() { StartRuntime(); }

    /// Ends the run, if there is one, and begins another on the same data folder.
    void StartRuntime();
    void EndRuntime() { m_runtime.reset(); }

    /// Builds one object from JSON in the active scene: `Spawn(R"({ "components": [{ "type": "Lantern" }] })")`.
    Object& Spawn(std::string_view json, Object* parent = nullptr);
    /// The first `T` in the spawned tree.
    template <class T>
    T& Spawn(std::string_view json, Object* parent = nullptr) {
        return *Spawn(json, parent).GetComponentInChildren<T>(Inactive::Include);
    }
    /// Loads a scene from a JSON list of objects, which can refer to each other.
    void LoadObjects(std::string_view json);

    /// The first object of that name in any scene, active or not. Throws if there is none.
    static Object& Find(std::string_view name);
    template <class T>
    static T& Find(std::string_view name) {
        return *Find(name).GetComponent<T>();
    }
    /// The first `T` in any scene, active or not. Throws if there is none.
    template <class T>
    static T& Find() {
        return *FindComponent<T>(Inactive::Include);
    }

    void Step(int frames = 1, float frameTime = kFrameTime);
    void StepSeconds(float seconds);
    /// Steps until `done`, for at most `seconds` of game time, and tells whether it came true.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done, float seconds = 10);

    const std::filesystem::path& DataFolder() const { return m_dataFolder.Path(); }

    /// An owner for the test's own handlers and callbacks.
    Entity listener;

private:
    TemporaryFolder m_dataFolder;
    std::unique_ptr<Runtime> m_runtime;
    int m_inlineCount = 0;
};

}  // namespace engine
