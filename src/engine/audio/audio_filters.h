#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Takes the treble out of the `AudioSource` on its object.
class AudioLowPassFilter : public Component {
    DECLARE_TYPE(AudioLowPassFilter, Component);

public:
    float m_cutOffFrequency = 5000;  ///< Hz.
};

/// Takes the bass out of the `AudioSource` on its object.
class AudioHighPassFilter : public Component {
    DECLARE_TYPE(AudioHighPassFilter, Component);

public:
    float m_cutOffFrequency = 5000;  ///< Hz.
};

}  // namespace engine
