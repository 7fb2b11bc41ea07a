#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/types.h"
#include "engine/scene/event.h"
#include "engine/scene/layer_mask.h"

namespace engine {
class Collider;
}

namespace engine::net {

class HitboxRoot;
class Runner;

/// A shape that lag-compensated queries test as it stood at a past tick. It is on its object's layer, below a
/// `HitboxRoot`; it is no physics collider.
class Hitbox : public Component {
    DECLARE_TYPE(Hitbox, Component);

public:
    enum class Shape { Sphere, Box };

    Shape m_shape = Shape::Sphere;
    Vec3 m_offset{};          ///< In the object's frame.
    float m_radius = 0.1f;    ///< Of the sphere, in metres.
    Vec3 m_boxExtents{0.1f};  ///< Half the box's size, in metres.

    HitboxRoot* Root() const;
    /// Its centre and rotation now.
    Vec3 Position() const;
    Quat Rotation() const;

private:
    friend class HitboxRoot;
    void OnCreate() override;

    Ref<HitboxRoot> m_root;
    int m_index = -1;  ///< Among its root's.
};

/// Gathers the hitboxes below it into the lag-compensation history of its object's runner, every tick on every peer.
class HitboxRoot : public NetworkBehaviour {
    DECLARE_TYPE(HitboxRoot, NetworkBehaviour);

public:
    /// Found when it is created.
    std::span<const Ref<Hitbox>> Hitboxes() const { return m_hitboxes; }
    /// A root that is off is recorded as absent, and no query finds it.
    bool IsHitboxActive() const { return m_isHitboxActive; }
    void SetHitboxActive(bool active) { m_isHitboxActive = active; }

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;

    std::vector<Ref<Hitbox>> m_hitboxes;
    bool m_isHitboxActive = true;
};

enum class HitType { Hitbox, Collider };

struct LagCompensatedHit {
    HitType type = HitType::Hitbox;
    Ref<Hitbox> hitbox;      ///< For a hitbox.
    Ref<Collider> collider;  ///< For an ordinary collider.
    Ref<Object> object;      ///< The object of either.
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

/// Flags.
enum class HitOptions : std::uint8_t {
    None = 0,
    IncludePhysics = 1 << 0,        ///< Ordinary colliders too, as they are now.
    SubtickAccuracy = 1 << 1,       ///< Blend between the two ticks of the player's view, as its render did.
    IgnoreInputAuthority = 1 << 2,  ///< Skip the hitboxes of the querying player's own objects.
};
constexpr HitOptions operator|(HitOptions a, HitOptions b) {
    return static_cast<HitOptions>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(HitOptions set, HitOptions flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

/// Queries of the world as a player saw it when it acted. On the host, at that player's view tick from its input,
/// clamped to the history kept; on a client, as the client shows it now. A runner has one.
class LagCompensation {
public:
    explicit LagCompensation(Runner& runner);
    ~LagCompensation();

    /// Raised every tick just before the hitboxes are recorded, so that they can be moved to where they should be.
    Event<> OnBeforeHitboxRegistration;

    /// Every hitbox (and, with `IncludePhysics`, collider) along the ray, nearest first. Returns how many it added.
    int RaycastAll(Vec3 origin, Vec3 direction, float length, PlayerRef player, std::vector<LagCompensatedHit>& hits,
                   LayerMask layers = LayerMask::Everything(), HitOptions options = HitOptions::None);
    /// Every hitbox (and collider) that overlaps the oriented box, with a point on each where they meet.
    int OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, PlayerRef player, std::vector<LagCompensatedHit>& hits,
                   LayerMask layers = LayerMask::Everything(), HitOptions options = HitOptions::None);
    /// Where the hitbox was in that player's view. False when the history does not reach back that far, or it was
    /// absent; on a client, false while it is off.
    bool PositionRotation(const Hitbox& hitbox, PlayerRef player, Vec3& position, Quat& rotation,
                          HitOptions options = HitOptions::None) const;

    /// Records every active root's hitboxes for the tick. The runner calls it.
    void Record(Tick tick);
    void Register(HitboxRoot& root);
    void Unregister(HitboxRoot& root);

private:
    struct History;
    /// Each hitbox on those layers as the player saw it.
    void VisitHitboxes(PlayerRef player, LayerMask layers, HitOptions options,
                       const std::function<void(const Ref<Hitbox>&, Vec3, Quat)>& visit) const;

    Runner& m_runner;
    std::unique_ptr<History> m_history;
};

}  // namespace engine::net
