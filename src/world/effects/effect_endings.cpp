/*
 * Waits for particles to die and then recycles, destroys or deactivates their object. A watcher
 * does this in one routine that ends in its subclass's Kill, while RecycleParticleOnFinish polls
 * each frame and starts afresh at each enabling. UnparentAndStopParticlesOnDestroy hands its
 * object over to such a watcher. WaitForParticlesBeforeRecycle ends nothing itself and only
 * answers whether particles are left.
 */
#include "world/effects/effect_endings.h"

#include <algorithm>
#include <utility>

#include "core/pools/pooled_object.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/runtime.h"

namespace orvex {
namespace {

// Each system answers for itself alone, because the callers' lists already hold the descendants. A
// null system counts as dead, and an empty list gives false.
bool AnyHasLife(const std::vector<Ref<ParticleSystem>>& systems) {
    return std::ranges::any_of(systems,
                               [](const auto& system) { return system && system->HasLife(Descendants::Skip); });
}

void RecycleOrDestroy(Object& object, bool reparent = true) {
    if (const auto pooled = object.GetComponent<PooledObject>()) {
        pooled->Recycle(reparent);
    } else {
        Destroy(object);
    }
}

/// Fills a list that is kept, since pooled effects are enabled all through a game.
void CollectActiveSystems(const Object& object, std::vector<Ref<ParticleSystem>>& systems) {
    for (Component* component : object.Components()) {
        if (auto* system = Cast<ParticleSystem>(component)) systems.emplace_back(system);
    }
    for (const Object* child : object.Children()) {
        // An inactive child is skipped with its whole subtree, even if objects further down are
        // marked active.
        if (child->IsActiveSelf()) CollectActiveSystems(*child, systems);
    }
}

}  // namespace

DESCRIBE_TYPE(ParticleSystemWatcher) {
    FIELD(m_stop);
    FIELD(m_delay);
    FIELD(m_destroyOnDisable);
}

DESCRIBE_TYPE(ParticleSystemStopAndDestroyWhenFinished) {}
DESCRIBE_TYPE(ParticleSystemDisableObjectWhenFinished) {}
DESCRIBE_TYPE(RecycleParticleOnFinish) {}
DESCRIBE_TYPE(UnparentAndStopParticlesOnDestroy) { OPERATION(AboutToDestroy); }

DESCRIBE_TYPE(WaitForParticlesBeforeRecycle) {
    OPERATION(StartEmitting);
    OPERATION(StopEmitting);
}

void ParticleSystemWatcher::OnStart() { StartRoutine(Watch()); }

void ParticleSystemWatcher::OnDisable() {
    if (m_destroyOnDisable && !Runtime::IsEnding()) Finish();
}

Routine ParticleSystemWatcher::Watch() {
    if (m_delay > 0) co_await Seconds(m_delay);
    // The list is taken after the delay, so it includes systems that were added meanwhile. Those
    // added later are not watched.
    const std::vector<Ref<ParticleSystem>> systems = GetComponentsInChildren<ParticleSystem>();
    if (m_stop) {
        for (const auto& system : systems) system->Stop(Descendants::Skip);
    }
    while (AnyHasLife(systems)) co_await NextFrame();
    Finish();
}

void ParticleSystemWatcher::Finish() {
    // Ending the object disables this component, which may ask to finish again.
    if (std::exchange(m_isFinishing, true)) return;
    Kill();
    // Cleared so that an object that was only recycled or deactivated can finish again at a later
    // disable.
    m_isFinishing = false;
}

void ParticleSystemStopAndDestroyWhenFinished::Kill() {
    // From the disable hook it must not move to its pool at once.
    RecycleOrDestroy(Owner(), IsActiveAndEnabled());
}

void RecycleParticleOnFinish::OnEnable() {
    // Collecting appends, so without this the systems of the last enabling would be listed again.
    m_pfxList.clear();
    CollectActiveSystems(Owner(), m_pfxList);
}

void RecycleParticleOnFinish::OnFrame() {
    // Without the check for an empty list, an object without systems would be ended in its first
    // frame, since no life is found in an empty list.
    if (!m_pfxList.empty() && !AnyHasLife(m_pfxList)) RecycleOrDestroy(Owner());
}

void UnparentAndStopParticlesOnDestroy::AboutToDestroy() {
    // Leaving the parent comes first, so that the destruction of the old hierarchy no longer takes
    // this object with it. The watcher added next stops the emission, as its defaults ask, and
    // ends the object when the particles are gone.
    Owner().SetParent(nullptr);
    Owner().AddComponent<ParticleSystemStopAndDestroyWhenFinished>();
}

void WaitForParticlesBeforeRecycle::StartEmitting() {
    if (const auto system = GetComponent<ParticleSystem>()) system->Play();
}

void WaitForParticlesBeforeRecycle::StopEmitting() {
    if (const auto system = GetComponent<ParticleSystem>()) system->Stop();
}

bool WaitForParticlesBeforeRecycle::Waiting() const {
    const auto system = GetComponent<ParticleSystem>();
    return system && system->ParticleCount() > 0;
}

}  // namespace orvex
