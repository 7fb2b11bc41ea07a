#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}

namespace orvex {

class NetworkHand;
class NetworkPad;

/// The model of a networked pad that one peer builds for itself when the pad is spawned: the full pad on its owner's
/// device, a plain one elsewhere. The pad calls it when it is spawned, despawned, rendered, opened and closed.
class SyncedPadControllerBase : public Component {
    DECLARE_TYPE(SyncedPadControllerBase, Component);

public:
    /// Once, before `PadSpawned`.
    void SetNetworkPad(NetworkPad& pad) { m_networkPad = pad; }
    Ref<NetworkPad> Pad() const { return m_networkPad; }
    Ref<Object> Model() const { return m_model; }

    /// Closes it at once, as it rests on the arm.
    virtual void PadSpawned();
    virtual void PadDespawned() {}
    /// Every displayed frame, after the pad has placed itself.
    virtual void PadRender() {}
    /// Shows it in `hand`; the other hand points. On the host and the owner that hand lets go of what it holds.
    virtual void Open(NetworkHand& hand);
    /// It has left the hand and begins its flight back.
    virtual void Close();
    /// Hides it, back at the pad's own pose. `init`: at spawn rather than at the end of a flight.
    virtual void CloseImmediately(bool init);
    /// Whether the player may see it at all, as a blocked settings button decides.
    virtual void SetPadVisuals(bool /*value*/) {}

protected:
    Ref<NetworkPad> m_networkPad;
    Ref<Object> m_model;
    Ref<Animator> m_animator;  ///< Optional. Gets the triggers "Open" and "Close" and the flag "LeftHand".
    Ref<NetworkHand> m_grabbedHand;
    Ref<NetworkHand> m_interactionHand;
};

}  // namespace orvex
