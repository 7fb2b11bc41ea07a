/*
 * Provides a runner with networked objects and takes them back. AcquireInstance tries the
 * template's pool first and instantiates when that gives nothing; ReleaseInstance recycles or
 * destroys. While a pool is lending, s_serving names the runner it lends for, and this is how pool
 * code reached from here learns whether its peer hosts. Creation and destruction switch pools and
 * fruit managers between their two purposes.
 */
#include "multiplayer/spawning/network_object_pool_manager.h"

#include "core/logging/logging.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "gameplay/fruit/fruit_manager.h"
#include "multiplayer/players/local_player.h"
#include "platform/application_state_manager.h"

namespace orvex {

DESCRIBE_TYPE(NetworkObjectPoolManager) {
    FIELD(m_onStartPurpose);
    FIELD(m_onStopPurpose);
}

void NetworkObjectPoolManager::OnCreate() {
    s_current = this;
    ObjectPool::ApplyPurpose(m_onStartPurpose);
    for (const Ref<FruitManager>& manager : FindComponents<FruitManager>(Inactive::Include)) {
        manager->ApplyPurpose(m_onStartPurpose);
    }
}

void NetworkObjectPoolManager::OnDestroy() {
    // Cleared only if it still points here, so a provider created in the meantime keeps its place.
    if (s_current == this) s_current = nullptr;
    if (Platform::ApplicationStateManagerBase::IsQuitting()) return;
    ObjectPool::ApplyPurpose(m_onStopPurpose);
    for (const Ref<FruitManager>& manager : FindComponents<FruitManager>()) manager->ApplyPurpose(m_onStopPurpose);
}

net::Runner* NetworkObjectPoolManager::SessionRunner() {
    // The runner being served comes first, since with several runners in one process s_current may
    // belong to another. NetworkObjectPool relies on this when it asks whether it may take an
    // object back.
    if (s_serving) return s_serving.Get();
    if (!s_current) return nullptr;
    return s_current->GetComponent<net::Runner>().Get();
}

net::Runner* NetworkObjectPoolManager::RunnerOf(const Component& part) {
    const Ref<net::NetworkObject> object = part.GetComponentInParent<net::NetworkObject>(Inactive::Include);
    // From the surest answer to the weakest: the object's own runner once spawned, then a runner
    // above it in the hierarchy, as for an object waiting in a pool, and last the one being
    // served.
    if (object && object->IsSpawned()) return &object->Runner();
    if (const Ref<net::Runner> above = part.GetComponentInParent<net::Runner>(Inactive::Include)) return above.Get();
    return s_serving.Get();
}

net::NetworkObject* NetworkObjectPoolManager::AcquireInstance(net::Runner& runner, const net::NetworkObject& source,
                                                              Vec3 position, Quat rotation) {
    // Saved and put back rather than cleared, so that an acquisition nested inside another leaves
    // the outer one its runner.
    const Ref<net::Runner> previous = s_serving;
    s_serving = &runner;
    net::NetworkObject* instance = TakeFromPool(source);
    s_serving = previous;
    if (!instance) instance = &InstantiateUnpooled(source, position, rotation);
    // A pooled object still has the pose of its last use or of its pool, so it is placed here
    // before the runner gets it.
    instance->Owner().SetPose(position, rotation);
    return instance;
}

// Null means that the template is not pooled, that it has no pool, or that the pool is dry.
// AcquireInstance treats all three alike and instantiates; only the missing pool is logged.
net::NetworkObject* NetworkObjectPoolManager::TakeFromPool(const net::NetworkObject& source) {
    if (!source.GetComponent<PooledObject>()) return nullptr;
    const Ref<ObjectPool> pool = ObjectPool::GetPool(source);
    if (!pool) {
        Logging::LogError(fmt::format("PooledObject has no pool set-up: {}", source.Owner().Name()), this);
        return nullptr;
    }
    const Ref<Object> taken = pool->GetObject();
    return taken ? taken->GetComponent<net::NetworkObject>().Get() : nullptr;
}

net::NetworkObject& NetworkObjectPoolManager::InstantiateUnpooled(const net::NetworkObject& source, Vec3 position,
                                                                  Quat rotation) {
    // The networked rig is the one object that a session may not do without, and the single-player rig the one it
    // may not keep: whatever arrives first unpooled takes the old rig's place.
    if (const Ref<Player> rig = Player::Instance; rig && rig.Id() != LocalPlayer::LocalPlayerInstance.Id()) {
        // Destroyed at once and not at the end of the frame, so the old rig is gone before the new
        // object's creation hooks run. Once the networked rig is the current Player, the ids match
        // and nothing is removed.
        rig->DestroyImmediate();
    }
    return Instantiate(source, position, rotation);
}

bool NetworkObjectPoolManager::IsKeptInstance(const net::NetworkObject& object) const {
    // Both parts are needed: a pooled object that is not under a pool is in use or placed in the
    // scene, not waiting.
    return object.GetComponent<PooledObject>() && object.GetComponentInParent<ObjectPool>(Inactive::Include);
}

void NetworkObjectPoolManager::ReleaseInstance(net::Runner& /*runner*/, net::NetworkObject& instance) {
    if (const Ref<PooledObject> pooled = instance.GetComponent<PooledObject>()) {
        pooled->Recycle();  // Which destroys one that has no pool.
    } else {
        Destroy(instance.Owner());
    }
}

}  // namespace orvex
