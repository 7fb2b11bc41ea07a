#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

namespace orvex {

class ColliderBoundary;
class NetworkPlayer;

/// On the host, beside the arena's game mode: one trigger volume per slot follows that slot's player's head, so that
/// the mode knows who stands inside the arena and hears when a player's head leaves its slot.
class AppleHeadServerBoundary : public Component {
    DECLARE_TYPE(AppleHeadServerBoundary, Component);

public:
    using PlayerRef = engine::net::PlayerRef;

    struct PlayerTracking {
        Ref<engine::Collider> m_collider;  ///< The player's head.
        Ref<NetworkPlayer> m_networkPlayer;
        Ref<ColliderBoundary> m_boundary;  ///< The slot's.
    };

    /// With the player whose head left its slot's volume.
    static inline PerRun<Event<PlayerRef>> OnPlayerLeftBoundary;

    /// Binds each slot player of the current game's mode to the slot's volume.
    void Initialize();
    /// Every volume stops tracking.
    void Reset();
    void RemoveDisconnectedPlayer(PlayerRef player);

    /// True with no tracked player.
    bool AreAllPlayerOutsideOfBoundary() const;
    bool IsPlayerInsideBoundary(PlayerRef player) const;
    /// One of the players inside, at random; none when nobody is.
    PlayerRef GetRandomPlayerInsideBoundary() const;

    const std::vector<PlayerTracking>& Players() const { return m_players; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnColliderLeft(engine::Collider& collider);

    std::vector<Ref<ColliderBoundary>> m_serverPlayerBoundary;  ///< One per slot, in slot order.
    std::vector<PlayerTracking> m_players;
};

}  // namespace orvex
