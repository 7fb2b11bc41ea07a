/*
 * Copies the socket's position and rotation onto the held object on each network tick, and again
 * on each render where this peer has input authority. A change of `CurrentObject` also picks how
 * that object's `NetworkTransform` interpolates on this peer.
 */
#include "multiplayer/players/network_socket.h"

#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"

namespace orvex {

using engine::net::NetworkTransform;

DESCRIBE_TYPE(NetworkSocket) {}

void NetworkSocket::UpdatePosition() {
    const engine::net::NetworkId id = CurrentObject;
    if (!id) return;
    engine::net::NetworkObject* held = Runner().FindObject(id);
    // The id may name an object that this peer does not find; nothing moves then, and the next
    // tick looks it up again.
    if (!held) return;
    held->Owner().SetPosition(Owner().Position());
    held->Owner().SetRotation(Owner().Rotation());
}

void NetworkSocket::OnNetworkTick() { UpdatePosition(); }

void NetworkSocket::OnNetworkRender() {
    if (HasInputAuthority()) UpdatePosition();
}

void NetworkSocket::OnCurrentObjectChanged() {
    const engine::net::NetworkId id = CurrentObject;
    engine::net::NetworkObject* held = id ? Runner().FindObject(id) : nullptr;
    if (!held) return;
    if (auto* transform = held->GetComponent<NetworkTransform>().Get()) {
        transform->SetInterpolationSource(HasInputAuthority() ? NetworkTransform::InterpolationSource::Predicted
                                                              : NetworkTransform::InterpolationSource::Auto);
    }
}

}  // namespace orvex
