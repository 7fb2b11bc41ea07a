#include "multiplayer/spawning/network_object_pool.h"

#include "core/pools/recycling_policies.h"
#include "devtools/menus/debug_menu.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/spawning/network_object_pool_manager.h"

namespace orvex {

DESCRIBE_TYPE(NetworkObjectPool) {}

NetworkObjectPool::NetworkObjectPool() { m_purpose = Purpose::MultiPlayer; }

void NetworkObjectPool::OnCreate() { m_purpose = Purpose::MultiPlayer; }

bool NetworkObjectPool::PopulateEmptyPool() {
    DEBUG_MENU_LOG(Pool, fmt::format("{} ran empty: {}", Owner().Name(), EnumName(m_emptyPoolBehaviour)));
    switch (m_emptyPoolBehaviour) {
        case EmptyPoolBehaviour::GrowByOne: CreateInstances(1); return true;
        case EmptyPoolBehaviour::DoubleSize: CreateInstances(m_size); return true;
        case EmptyPoolBehaviour::CustomStrategy: return DespawnOneOnHost();
        default: return false;
    }
}

bool NetworkObjectPool::DespawnOneOnHost() {
    // Whether this peer hosts is asked now, of the runner that wants the object: a role kept from when the pool was
    // filled may belong to an earlier session.
    const net::Runner* runner = NetworkObjectPoolManager::SessionRunner();
    if (!runner || !runner->IsServer()) return false;
    m_recyclableObjects = m_objectsOutOfPool;
    std::erase_if(m_recyclableObjects,
                  [](const auto& lent) { return lent && lent->m_customStategyRecyclable.IsLocked(); });
    ApplyFilters(m_recyclableObjects);
    const Ref<PooledObject> picked =
        m_recycleStrategy ? m_recycleStrategy->PickObjectToRecycle(m_recyclableObjects) : nullptr;
    if (!picked) return true;
    const Ref<net::NetworkObject> object = picked->GetComponent<net::NetworkObject>();
    if (object && object->IsSpawned()) {
        object->Runner().Despawn(*object);  // Which gives it back to this pool.
    } else {
        picked->Recycle();
    }
    return true;
}

}  // namespace orvex
