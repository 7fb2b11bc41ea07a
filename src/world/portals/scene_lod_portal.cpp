/*
 * Switches the scene's levels of detail as the player passes between two areas. Entering applies
 * the merged level; leaving waits out a delay and then applies that of the side taken, unless that
 * side stays merged. Each switch is a routine that holds the processor at a high level while it
 * runs. A count shared by the portals lets a newer switch overrule an exit that is still waiting.
 */
#include "world/portals/scene_lod_portal.h"

#include "engine/physics/collider.h"
#include "platform/provider_base.h"
#include "player/rig/player.h"
#include "world/portals/teleport_operations.h"
#include "world/startup/scene_loader.h"

namespace orvex {

DESCRIBE_TYPE(SceneLODPortal) {
    FIELD(m_areaTypeA);
    FIELD(m_areaTypeB);
    FIELD(m_useMergedLODWithA);
    FIELD(m_useMergedLODWithB);
    FIELD(m_exitSceneLODDelay);
    FIELD(m_allowLODSwitchingDuringTeleport);
    OPERATION(Open);
}

void SceneLODPortal::OnCreate() {
    m_useSceneLODs = SceneLoader::Instance->SceneConfig->m_useLODs;
    m_mergedLod = MergedLODOf(m_areaTypeA, m_areaTypeB);
}

void SceneLODPortal::OnDisable() {
    LocationTriggerEvent::OnDisable();
    // Its routine may have been stopped with its object.
    HoldProcessor(false);
}

bool SceneLODPortal::IsIgnoringTeleport() const {
    return !m_allowLODSwitchingDuringTeleport && Player::Instance && Player::Instance->IsTeleporting();
}

void SceneLODPortal::OnEnter(Collider* other) {
    // Recorded before the teleport check, because Door reads it even when the switch is skipped.
    m_playerCollider = other;
    if (IsIgnoringTeleport()) return;
    LocationTriggerEvent::OnEnter(other);
    Run(EnterRoutine());
}

void SceneLODPortal::OnExit(Collider* other) {
    m_playerCollider = nullptr;
    if (IsIgnoringTeleport()) return;
    LocationTriggerEvent::OnExit(other);
    const Vec3 direction = other ? Normalized(other->Owner().Position() - Owner().Position()) : kZero;
    // For a portal at the origin facing +Z, a collider at z = 2 leaves towards A and one at z = -2
    // towards B. Without a collider the product is 0, which gives B.
    Run(ExitRoutine(Dot(direction, Owner().Forward()) > 0 ? m_areaTypeA : m_areaTypeB));
}

void SceneLODPortal::Run(Routine routine) {
    if (!m_useSceneLODs || !Owner().IsActive()) return;
    // A routine stopped here never reaches its own release. The new one takes the hold again for
    // the same owner and releases it at its end.
    StopAllRoutines();
    ++*s_switches;
    StartRoutine(std::move(routine));
}

Routine SceneLODPortal::EnterRoutine() {
    HoldProcessor(true);
    co_await NextFrame();
    if (m_mergedLod) m_mergedLod->Apply();
    co_await NextFrame();
    HoldProcessor(false);
}

Routine SceneLODPortal::ExitRoutine(AreaType area) {
    // Run raises the count before it starts the routine, so this number includes this exit. If it
    // is 7 and another portal makes it 8 during the delay, this exit changes nothing.
    const int switchNumber = *s_switches;
    HoldProcessor(true);
    co_await NextFrame();
    co_await Seconds(m_exitSceneLODDelay);
    // A portal that the player has come to since then knows better.
    if (*s_switches != switchNumber) {
        HoldProcessor(false);
        co_return;
    }
    const bool staysMerged =
        (m_useMergedLODWithA && area == m_areaTypeA) || (m_useMergedLODWithB && area == m_areaTypeB);
    if (!staysMerged) {
        SceneLoader::Instance->SceneConfig->ApplyLOD(area);
    } else if (m_mergedLod) {
        m_mergedLod->Apply();
    }
    co_await NextFrame();
    HoldProcessor(false);
}

void SceneLODPortal::HoldProcessor(bool hold) {
    using Platform::ProviderBase;
    if (!ProviderBase::Instance) return;
    auto& level = ProviderBase::Instance->HighPerformanceModeCPU;
    hold ? level.Lock(this, ProviderBase::HighPerformanceType::High) : level.Release(this);
}

}  // namespace orvex
