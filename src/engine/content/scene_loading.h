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

/// Loads "scenes/NAME" beside the scenes already there. Logs an error and gives null when it cannot.
Scene* LoadScene(std::string_view name);
SceneOperation LoadSceneAsync(std::string name);
SceneOperation UnloadSceneAsync(std::string name);

}  // namespace engine
