#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/scene/task.h"

namespace engine {

/// A load or an unload that takes several frames.
struct SceneOperation {
    /// Fails, after an error line, when there is no such scene.
    Task<> task;
    std::shared_ptr<const float> progress;

    bool IsDone() const { return task.IsDone(); }
    /// From 0 to 1.
    float Progress() const { return IsDone() ? 1 : *progress; }
};

/// Work that a system does for a loading scene's objects before they come up, such as the physics' collision trees,
/// which it may do on workers while frames go on. A loading scene comes up once all of them have ended.
using ScenePreparer = Task<> (*)(const Object& objects);
/// For a system's own source file: `const bool kPrepares = (AddScenePreparer(...), true);`
void AddScenePreparer(ScenePreparer preparer);

/// Loads "scenes/NAME" beside the scenes already there. Logs an error and gives null when it cannot.
Scene* LoadScene(std::string_view name);
SceneOperation LoadSceneAsync(std::string name);
SceneOperation UnloadSceneAsync(std::string name);

}  // namespace engine
