#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/net/networked.h"

namespace engine {
class MeshRenderer;
namespace net {
class NetworkTransform;
}
}  // namespace engine

namespace orvex {

class HandPose;
class ISound;
class NetworkGrabbable;
class NetworkHand;
class NetworkPlayer;
class SyncedPadControllerBase;

/// The wrist pad of a networked player, on the player's object with a grabbable of its own, so that the pad's owner
/// is its input authority. It opens when that grabbable is `Grabbed` (the settings button puts it into the
/// non-dominant hand, `NetworkPlayer::TogglePad`) and turns the other hand into a pointer; when it is let go it flies
/// back to its anchor on the arm for `kCloseTime` and closes.
///
/// Every peer builds its own model of it when it is spawned: the owner the full pad with its screen
/// (`SyncedPadControllerLocal`), the others a plain model (`SyncedPadControllerRemote`).
class NetworkPad : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkPad, NetworkBehaviour);

public:
    /// Seconds of the flight back to the anchor.
    static constexpr float kCloseTime = 0.6f;

    /// The pad is open, as the host or the owner last wrote it.
    engine::net::Networked<bool> IsOpened{this};

    Ref<orvex::NetworkGrabbable> NetworkGrabbable() const { return m_grabbable; }
    /// The model built for this peer when the pad was spawned; empty before.
    Ref<SyncedPadControllerBase> Controller() const { return m_controller; }
    Ref<orvex::NetworkPlayer> NetworkPlayer() const { return m_networkPlayer; }
    /// The hand that holds it open; empty while it is closed or closing.
    Ref<NetworkHand> CurrentHand() const { return m_currentHand; }
    bool IsOpen() const { return m_isOpen; }
    bool IsClosing() const { return m_isClosing; }
    const std::vector<Ref<engine::MeshRenderer>>& BraceletRenderers() const { return m_braceletRenderers; }
    const std::vector<Ref<Object>>& BraceletsEffects() const { return m_braceletsEffects; }

    /// Closes it as the settings button does: the hand that holds it lets go. The host does so at once; the owner asks
    /// the host and predicts it. Nothing happens while it is not held, nor on other peers.
    void ClosePad();

protected:
    /// In the forward tick in which the pad became `Grabbed`.
    virtual void HandleTickGrab(orvex::NetworkGrabbable& grabbable, NetworkHand& hand);
    /// In the forward tick in which the pad stopped being `Grabbed`.
    virtual void HandleTickRelease(orvex::NetworkGrabbable& grabbable);

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    void OnNetworkRender() override;

    /// The holder's empty other hand, every tick: it points and cannot grab while the pad is open.
    void OnOtherHandUpdate(NetworkHand& hand, bool& interactionEnabled, Ref<HandPose>& relaxedPose,
                           Ref<HandPose>& clenchedPose, bool& overrideBlendFactor, float& blendFactor);
    void FlyBack(float deltaTime);
    /// Closed, it rests on its anchor, which every peer places on the wrist that it shows, once it has landed; on a
    /// watching peer it stays there after a grab from the anchor until the view reaches that grab.
    bool OnAnchor() const;
    /// On its anchor its pose is implied, and nobody writes it or shows it from state.
    void UpdatePoseImplied();
    void PlaceOnAnchor();

    Ref<SyncedPadControllerBase> m_localTemplate;
    Ref<SyncedPadControllerBase> m_remoteTemplate;
    Ref<HandPose> m_pointerHandPose;
    Ref<Object> m_padAnchor;
    Ref<orvex::NetworkPlayer> m_networkPlayer;  ///< Found above it unless set.
    std::vector<Ref<engine::MeshRenderer>> m_braceletRenderers;
    std::vector<Ref<Object>> m_braceletsEffects;
    Ref<ISound> m_holsterSound;    ///< Optional.
    Ref<ISound> m_unholsterSound;  ///< Optional.

    Ref<orvex::NetworkGrabbable> m_grabbable;
    Ref<engine::net::NetworkTransform> m_networkTransform;
    Ref<SyncedPadControllerBase> m_controller;
    Ref<NetworkHand> m_currentHand;
    Vec3 m_flyStartPosition;
    Quat m_flyStartRotation;
    float m_closeRemainingTime = -1;  ///< Seconds; -1 while not closing.
    bool m_isOpen = false;
    bool m_isClosing = false;
    bool m_hasInputAuthority = false;
    bool m_isProxy = false;
    bool m_impliesPose = false;       ///< The anchor has set the transform's pose implied.
    bool m_openedFromAnchor = false;  ///< It rested on the anchor when it last opened, not in its flight home.
};

}  // namespace orvex
