#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace orvex {

/// Marks where rhythm fruit should be cut. Scoring measures the depth of a cut in its frame.
class SliceBar : public Component {
    DECLARE_TYPE(SliceBar, Component);

public:
    /// Only once.
    void DoFadeIn();
    void PlayParticleSystems();

private:
    Ref<Animator> m_animator;  ///< Optional.
    std::vector<Ref<ParticleSystem>> m_particleSystems;
    bool m_isSliceHereRequired = true;  ///< Its text appears too.
    bool m_isVisible = false;
};

/// Marks the play head of a rhythm level, for its authors.
class RhythmPlayHeadUpdater : public Component {
    DECLARE_TYPE(RhythmPlayHeadUpdater, Component);
};

}  // namespace orvex
