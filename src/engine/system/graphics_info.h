#pragma once

#include <string>

#include "engine/scene/per_run.h"

namespace engine {

/// The graphics device, as the renderer found it. The defaults stand in a run that draws nothing.
struct GraphicsInfo {
    static PerRun<GraphicsInfo> Current;

    std::string name;
    std::string vendor;
    std::string version;
    std::string api = "Null";  ///< "OpenGLCore" or "OpenGLES3".
    int memorySize = 0;        ///< Megabytes; 0 when the driver does not say.
};

inline PerRun<GraphicsInfo> GraphicsInfo::Current;

}  // namespace engine
