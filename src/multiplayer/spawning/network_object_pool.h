#pragma once

#include "core/pools/object_pool.h"

namespace orvex {

/// A pool of networked objects, which serves only while a session's object provider exists. When it runs dry under
/// the custom strategy, the host takes one back by despawning it for everyone; a client never takes one back itself.
class NetworkObjectPool : public ObjectPool {
    DECLARE_TYPE(NetworkObjectPool, ObjectPool);

public:
    NetworkObjectPool();

protected:
    bool PopulateEmptyPool() override;

private:
    void OnCreate() override;
    bool DespawnOneOnHost();
};

}  // namespace orvex
