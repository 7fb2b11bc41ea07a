#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

/// Plays the particle systems on and below its object as one.
class MultipleParticlePlays : public Component {
    DECLARE_TYPE(MultipleParticlePlays, Component);

public:
    void SetDelay(float seconds);
    void Play();
    void Stop();

private:
    void OnCreate() override;

    std::vector<Ref<ParticleSystem>> m_allsystems;
};

}  // namespace orvex
