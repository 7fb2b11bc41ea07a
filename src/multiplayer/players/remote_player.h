#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
}

namespace orvex {

class Body;
class NetworkHand;
class NetworkHead;
class NetworkPlayer;
class PooledObject;

/// How this device shows another player of the session: the name above the head, turned to the camera, with the head,
/// torso and hands on show. Lent from a pool by that player's `NetworkPlayer` when it spawns, and given back when it
/// goes.
class RemotePlayer : public Component {
    DECLARE_TYPE(RemotePlayer, Component);

public:
    void Initialise(NetworkPlayer& networkPlayer);
    /// The name tag reads `newName`, in the developers' colour when `newID` is a developer's.
    void SetName(const std::string& newName, const std::string& newID);
    /// Stops following the head. On recycle and on destroy.
    void Cleanup();

    Ref<orvex::NetworkPlayer> NetworkPlayer() const { return m_networkPlayer; }
    Ref<NetworkHand> LeftNetworkHand() const { return m_leftNetworkHand; }
    Ref<NetworkHand> RightNetworkHand() const { return m_rightNetworkHand; }
    Ref<orvex::NetworkHead> NetworkHead() const { return m_networkHead; }
    Ref<Body> NetworkBody() const { return m_networkBody; }
    Ref<orvex::PooledObject> PooledObject() const { return m_pooledObject; }
    Ref<engine::TextLabel> NameText() const { return m_playerNameText; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnHeadRender();
    void OnRecycled() { Cleanup(); }

    Ref<engine::TextLabel> m_playerNameText;
    Vec3 m_positionOffsetFromHead{0, 0.3f, 0};                 ///< From the head to the middle of the name tag.
    Color m_developerColour{1, 0.92156863f, 0.015686275f, 1};  ///< The name of one of the game's developers.

    Ref<Object> m_headTransform;
    Ref<NetworkHand> m_leftNetworkHand;
    Ref<NetworkHand> m_rightNetworkHand;
    Ref<orvex::NetworkPlayer> m_networkPlayer;
    Ref<orvex::NetworkHead> m_networkHead;
    Ref<Body> m_networkBody;
    Ref<orvex::PooledObject> m_pooledObject;
    Color m_textColour;  ///< As authored, which a view lent again starts with.
};

}  // namespace orvex
