#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/reflection/type.h"
#include "engine/scene/ref.h"

namespace engine::net {

class NetworkObject;
class Runner;

/// Makes the instances of networked objects for a runner, and takes them back: on the host when it spawns one, on a
/// client when one arrives. A pool can stand behind it. The runner asks the component with this interface on its own
/// object, or makes and destroys instances itself when there is none.
class INetworkObjectProvider : public Interface {
public:
    /// An instance of `source`, a template, active or not, at that pose; null when none can be made, and the spawn
    /// then fails. The runner activates it.
    virtual NetworkObject* AcquireInstance(Runner& runner, const NetworkObject& source, Vec3 position,
                                           Quat rotation) = 0;
    /// After its despawned hooks. It is no longer spawned.
    virtual void ReleaseInstance(Runner& runner, NetworkObject& instance) = 0;
    /// An instance that it keeps for later spawns, which lies in a scene but is none of the scene's own objects: the
    /// runner leaves it out when it gathers them at the start of a session.
    virtual bool IsKeptInstance(const NetworkObject& /*object*/) const { return false; }
};

}  // namespace engine::net
