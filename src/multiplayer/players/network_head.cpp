/*
 * Moves a networked player's head and hangs the torso beneath it. Each tick's input, filled from
 * the rig camera by OnInput, reaches the head through ApplyInput; at render time the input owner
 * overwrites that pose with the camera's current one. The head then raises an event, and Body,
 * subscribed since the head's spawn, recomputes its own pose from the head's.
 */
#include "multiplayer/players/network_head.h"

#include "engine/audio/audio_source.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "engine/render/components/camera.h"
#include "multiplayer/players/input_data.h"
#include "player/rig/player.h"

namespace orvex {

using engine::net::NetworkTransform;

DESCRIBE_TYPE(NetworkHead) {
    FIELD(m_headVisual);
    FIELD(m_body);
    FIELD(m_voiceAudioSource);
}

DESCRIBE_TYPE(Body) {
    FIELD(m_meshRenderer);
    FIELD(m_neckPivot);
    FIELD(m_positionOffsetFromHead);
}

void NetworkHead::OnCreate() {
    m_networkTransform = GetComponent<engine::net::NetworkTransform>();
    // A headset trembles by fractions of a millimetre: others need not see that.
    if (m_networkTransform) m_networkTransform->SetSteadiness(kSteadyMetres, kSteadyDegrees);
    // Inactive children are searched too, so a collider that is switched off at creation is still
    // found.
    m_collider = GetComponentInChildren<engine::Collider>(Inactive::Include);
}

void NetworkHead::OnNetworkSpawned() {
    m_hasInputAuthority = HasInputAuthority();
    if (m_networkTransform) {
        // Peers that apply the input themselves show their predicted pose; the rest leave the
        // choice of source to the transform.
        m_networkTransform->SetInterpolationSource(HasStateAuthority() || m_hasInputAuthority
                                                       ? engine::net::NetworkTransform::InterpolationSource::Predicted
                                                       : engine::net::NetworkTransform::InterpolationSource::Auto);
    }
    if (m_body) m_body->Initialize(*this);
}

void NetworkHead::OnInput(InputData& inputData) {
    const Ref<Player> rig = Player::Instance;
    // Without a rig or camera the head pose in the input stays as the caller passed it.
    if (!rig || !rig->Camera()) return;
    const Object& camera = rig->Camera()->Owner();
    inputData.m_headPosition = camera.Position();
    inputData.m_headRotation = camera.Rotation();
}

void NetworkHead::ApplyInput(const InputData& inputData) {
    const Vec3 position = inputData.m_headPosition;
    // A peer's rotation need not have unit length; one of no length is none.
    const Quat rotation = Normalized(Quat(inputData.m_headRotation));
    if (inputData.HasState(InputState::Teleport) || inputData.HasState(InputState::SnapTurn)) {
        if (m_networkTransform) {
            m_networkTransform->Teleport(position, rotation);
        } else {
            Owner().SetPosition(position);
            Owner().SetRotation(rotation);
        }
    } else {
        Owner().SetPosition(position);
        Owner().SetRotation(rotation);
    }
    // Resimulated ticks set the pose again but raise nothing.
    if (Runner().IsForward()) OnTickForward.Raise();
}

void NetworkHead::OnNetworkRender() {
    if (!m_hasInputAuthority) {
        OnProxieRender.Raise();
        return;
    }
    const Ref<Player> rig = Player::Instance;
    if (rig && rig->Camera()) {
        const Object& camera = rig->Camera()->Owner();
        Owner().SetPosition(camera.Position());
        Owner().SetRotation(camera.Rotation());
    }
    // Raised after the pose is set, because the torso reads the head's pose inside this call.
    // Without a rig it follows the last ticked pose.
    OnRender.Raise();
}

void NetworkHead::SetLocal(bool isLocalPlayer) {
    if (m_headVisual) m_headVisual->SetActive(!isLocalPlayer);
}

void Body::Initialize(NetworkHead& networkHead) {
    // A head that spawns again would otherwise leave the torso subscribed twice.
    if (m_networkHead) OnDestroy();
    m_networkHead = &networkHead;
    m_networkHeadTransform = &networkHead.Owner();
    networkHead.OnTickForward.Subscribe(this, &Body::UpdatePosition);
    // Must match the branch in OnNetworkRender, which raises just one of the two render events on
    // a given peer.
    if (networkHead.HasInputAuthority()) {
        networkHead.OnRender.Subscribe(this, &Body::UpdatePosition);
    } else {
        networkHead.OnProxieRender.Subscribe(this, &Body::UpdatePosition);
    }
}

void Body::UpdatePosition() {
    if (!m_networkHeadTransform) return;
    const Object& head = *m_networkHeadTransform;
    // An upright head at height 1.7 puts the torso at 1.7 - 0.1605 = 1.5395. The neck follows the
    // head's tilt, while the offset is added along world axes.
    Owner().SetPosition(head.Position() - head.Up() * m_neckPivot + m_positionOffsetFromHead);
    // Only yaw is kept, so nodding or tilting the head leaves the torso upright.
    Owner().SetRotation(AngleAxis(ToEuler(head.Rotation()).y, Vec3(0, 1, 0)));
}

void Body::SetLocal(bool isLocalPlayer) {
    if (m_meshRenderer) m_meshRenderer->SetActive(!isLocalPlayer);
}

void Body::OnDestroy() {
    if (!m_networkHead) return;
    // Both render events are dropped, without asking which one Initialize chose.
    m_networkHead->OnRender.Unsubscribe(this, &Body::UpdatePosition);
    m_networkHead->OnProxieRender.Unsubscribe(this, &Body::UpdatePosition);
    m_networkHead->OnTickForward.Unsubscribe(this, &Body::UpdatePosition);
}

}  // namespace orvex
