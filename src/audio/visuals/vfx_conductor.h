#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class VisualEffect;
}

namespace orvex {

class AudioData_AmplitudeBand;

/// Feeds the music's amplitude to a parameter of the `VisualEffect` on its object. Without one, it removes itself.
class VFXConductor : public Component {
    DECLARE_TYPE(VFXConductor, Component);

private:
    void OnEnable() override;
    void OnFrame() override;

    Ref<AudioData_AmplitudeBand> m_audioData;
    std::string m_varName;
    float m_multiplier = 1;

    Ref<VisualEffect> m_vfx;
};

}  // namespace orvex
