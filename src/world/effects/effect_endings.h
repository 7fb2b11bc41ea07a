#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

/// Ends its object once the particle systems in its hierarchy have died. It watches once, from its start hook on.
class ParticleSystemWatcher : public Component {
    DECLARE_TYPE(ParticleSystemWatcher, Component);

private:
    void OnStart() override;
    void OnDisable() override;
    Routine Watch();
    void Finish();

    virtual void Kill() = 0;

    bool m_stop = true;  ///< Stops the emission first.
    float m_delay = 0;   ///< Seconds before that.
    bool m_destroyOnDisable = false;
    bool m_isFinishing = false;
};

/// Recycles its object, or destroys one that has no pool.
class ParticleSystemStopAndDestroyWhenFinished : public ParticleSystemWatcher {
    DECLARE_TYPE(ParticleSystemStopAndDestroyWhenFinished, ParticleSystemWatcher);

    void Kill() override;
};

class ParticleSystemDisableObjectWhenFinished : public ParticleSystemWatcher {
    DECLARE_TYPE(ParticleSystemDisableObjectWhenFinished, ParticleSystemWatcher);

    void Kill() override { Owner().SetActive(false); }
};

/// For pooled effects: each time it is enabled, it waits for its systems to die, and then recycles its object or
/// destroys it. Without systems it waits for ever.
class RecycleParticleOnFinish : public Component {
    DECLARE_TYPE(RecycleParticleOnFinish, Component);

private:
    void OnEnable() override;
    void OnFrame() override;

    std::vector<Ref<ParticleSystem>> m_pfxList;
};

/// Lets its particles outlive a hierarchy that is about to be destroyed.
class UnparentAndStopParticlesOnDestroy : public Component {
    DECLARE_TYPE(UnparentAndStopParticlesOnDestroy, Component);

public:
    void AboutToDestroy();
};

/// Plays its object's particle system, and tells whoever would recycle the object whether particles are left.
class WaitForParticlesBeforeRecycle : public Component {
    DECLARE_TYPE(WaitForParticlesBeforeRecycle, Component);

public:
    void StartEmitting();
    void StopEmitting();
    bool Waiting() const;

private:
    void OnEnable() override { StartEmitting(); }
};

}  // namespace orvex
