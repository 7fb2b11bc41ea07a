#pragma once

#include "core/prelude.h"
#include "engine/net/network_behaviour.h"

namespace engine {
class AudioSource;
class Collider;
namespace net {
class NetworkTransform;
}
}  // namespace engine

namespace orvex {

class Body;
struct InputData;

/// The head of a networked player. Its pose travels through the object's `NetworkTransform`: the host and the owner
/// apply each tick's input to it, and the owner shows the headset's own, fresher pose at render time.
class NetworkHead : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkHead, NetworkBehaviour);

public:
    /// On the owner, at each input poll: the rig camera's world pose.
    void OnInput(InputData& inputData);
    /// On the host and the owner, every tick: jumps to the sent pose after a teleport or a snap turn, and takes it as
    /// it is otherwise.
    void ApplyInput(const InputData& inputData);
    /// The owner does not see its own head.
    void SetLocal(bool isLocalPlayer);

    Ref<engine::AudioSource> VoiceAudioSource() const { return m_voiceAudioSource; }
    /// What the arena's boundary follows.
    Ref<engine::Collider> Collider() const { return m_collider; }
    Ref<engine::net::NetworkTransform> NetworkTransform() const { return m_networkTransform; }

    /// On the owner, every displayed frame.
    Event<> OnRender;
    /// Every forward tick in which the head took the input.
    Event<> OnTickForward;
    /// On the other peers, every displayed frame.
    Event<> OnProxieRender;

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkRender() override;

    Ref<Object> m_headVisual;
    Ref<orvex::Body> m_body;
    Ref<engine::AudioSource> m_voiceAudioSource;

    Ref<engine::net::NetworkTransform> m_networkTransform;
    Ref<engine::Collider> m_collider;
    bool m_hasInputAuthority = false;
};

/// The torso of a networked player: below the head by the neck, turned only as the head turns about the vertical.
class Body : public Component {
    DECLARE_TYPE(Body, Component);

public:
    /// Follows `networkHead` from now on. Called by the head when it spawns.
    void Initialize(NetworkHead& networkHead);
    /// The owner does not see its own torso.
    void SetLocal(bool isLocalPlayer);
    void UpdatePosition();

private:
    void OnDestroy() override;

    Ref<Object> m_meshRenderer;   ///< The torso's model.
    float m_neckPivot = 0.1605f;  ///< Metres from the head down to the neck.
    Vec3 m_positionOffsetFromHead{0, 0, 0};

    Ref<NetworkHead> m_networkHead;
    Ref<Object> m_networkHeadTransform;
};

}  // namespace orvex
