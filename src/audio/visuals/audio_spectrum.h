#pragma once

#include <array>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Publishes the level of the music's bass for every `AudioSyncer`.
class AudioSpectrum : public Component {
    DECLARE_TYPE(AudioSpectrum, Component);

public:
    static inline PerRun<float> spectrumValue;

private:
    void OnFrame() override;

    std::array<float, 128> m_audioSpectrum{};
};

}  // namespace orvex
