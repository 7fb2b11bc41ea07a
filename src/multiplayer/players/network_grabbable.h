#pragma once

#include "engine/net/networked.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"
#include "player/grabbing/i_grabbable.h"

namespace orvex {

class NetworkHand;

/// A networked object that a `NetworkHand` can hold: weapons, the shield, fruit, props and the player's own pad. The
/// host keeps its grab state and the hand that holds it; the holder predicts it.
class NetworkGrabbable : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkGrabbable, NetworkBehaviour);

public:
    using State = GrabbableState;

    /// Who may take it.
    enum class GrabAuthority {
        Anyone,              ///< Any hand while no one holds it; the input authority follows the holder.
        InputAuthorityOnly,  ///< Only the hands of its input authority; the input authority never moves.
    };

    engine::net::Networked<State> CurrentState{this, State::Resting};
    engine::net::Networked<bool> AttachedToSpawner{this};
    /// The hand that holds it or pulls it; none while it rests.
    engine::net::Networked<engine::net::NetworkBehaviourId> Hand{this};

    /// Raised in a forward tick when any of them is grabbed, with the hand that took it.
    static inline PerRun<Event<NetworkGrabbable&, NetworkHand&>> OnTickGrabAny;
    /// Raised in a forward tick when any of them is let go of.
    static inline PerRun<Event<NetworkGrabbable&>> OnTickReleaseAny;
};

}  // namespace orvex
