#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Light;
}

namespace orvex {

/// Each time it is enabled, keeps its object's light off for a delay and then fades it from its authored intensity.
class LightIntensityFade : public Component {
    DECLARE_TYPE(LightIntensityFade, Component);

public:
    float duration = 1;  ///< Seconds.
    float delay = 0;     ///< Seconds.
    float finalIntensity = 0;
    float baseIntensity = 0;    ///< Taken from the light at creation.
    bool autodestruct = false;  ///< Destroys the object after the fade.

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    float m_lifetime = 0;
    float m_delay = 0;
    Ref<Light> m_light;
};

}  // namespace orvex
