/*
 * Lists the enabled lights and ranks them by intensity times range over one plus the distance to
 * the viewer.
 */
#include "engine/render/components/light.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

PerRun<std::vector<const Light*>> enabledLights;

}  // namespace

DESCRIBE_TYPE(Light) {
    FIELD(m_color);
    FIELD(m_intensity);
    FIELD(m_range);
    OPERATION(SetIntensity);
}

int Light::Strongest(Vec3 viewer, std::span<const Light*> lights) {
    const auto strength = [viewer](const Light* light) {
        return light->m_intensity * light->m_range / (1 + Distance(viewer, light->Owner().Position()));
    };
    // Copies as many as fit, strongest first, and leaves the shared list in its order. Slots past
    // the returned count are not written.
    const auto last = std::ranges::partial_sort_copy(*enabledLights, lights, std::greater(), strength, strength).out;
    return static_cast<int>(last - lights.begin());
}

void Light::OnEnable() { enabledLights->push_back(this); }

void Light::OnDisable() { std::erase(*enabledLights, this); }

}  // namespace engine
