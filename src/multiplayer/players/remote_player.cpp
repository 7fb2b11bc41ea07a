/*
 * Shows another player's name above their networked head, and marks their head, hands and body as
 * not local. OnCreate keeps the authored text colour; Initialise restores it and binds the view to
 * a player, after which the head's render event moves the tag. Cleanup cuts that link on recycle
 * and on destroy, which lets the same view serve another player later.
 */
#include "multiplayer/players/remote_player.h"

#include <algorithm>

#include "core/pools/pooled_object.h"
#include "engine/reflection/describe.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_label.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "platform/provider_base.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(RemotePlayer) {
    FIELD(m_playerNameText).Required();
    FIELD(m_positionOffsetFromHead);
    FIELD(m_developerColour);
}

void RemotePlayer::OnCreate() {
    m_pooledObject = GetComponent<orvex::PooledObject>();
    // Read before any SetName of this class can put the developer colour in its place.
    m_textColour = m_playerNameText->GetColor();
    m_playerNameText->SetRichText(false);  // A name is what the player wrote, tags and all.
    if (m_pooledObject) m_pooledObject->OnRecycle.Subscribe(this, &RemotePlayer::OnRecycled);
}

void RemotePlayer::OnDestroy() {
    Cleanup();
    if (m_pooledObject) m_pooledObject->OnRecycle.Unsubscribe(this, &RemotePlayer::OnRecycled);
}

void RemotePlayer::Initialise(orvex::NetworkPlayer& networkPlayer) {
    m_networkPlayer = &networkPlayer;
    m_leftNetworkHand = networkPlayer.LeftNetworkHand();
    m_rightNetworkHand = networkPlayer.RightNetworkHand();
    m_networkHead = networkPlayer.NetworkHead();
    m_networkBody = networkPlayer.Body();
    // Has to come before SetName, which sets the developer colour but never puts the authored one
    // back. Without it, a view that last showed a developer would keep that colour for the next
    // player.
    m_playerNameText->SetColor(m_textColour);
    // A player who was set up before this device joined has no name change to come.
    SetName(networkPlayer.PlainName(), networkPlayer.PlayerId.Get().ToString());
    if (m_networkHead) {
        m_headTransform = &m_networkHead->Owner();
        // Leaving first keeps a single subscription when Initialise runs again with the same head.
        // A different earlier head is not reached here, since m_networkHead has already been
        // replaced: Cleanup must have run for that one.
        m_networkHead->OnProxieRender.Unsubscribe(this, &RemotePlayer::OnHeadRender);
        m_networkHead->OnProxieRender.Subscribe(this, &RemotePlayer::OnHeadRender);
        m_networkHead->SetLocal(false);
    }
    if (const Ref<PersonalSpaceInvader> invader = networkPlayer.GetComponent<PersonalSpaceInvader>()) {
        invader->AddRenderer(m_playerNameText->GetRenderer());
    }
    if (m_leftNetworkHand) m_leftNetworkHand->SetLocal(false);
    if (m_rightNetworkHand) m_rightNetworkHand->SetLocal(false);
    if (m_networkBody) m_networkBody->SetLocal(false);
}

void RemotePlayer::OnHeadRender() {
    if (!m_headTransform) return;
    Object& tag = m_playerNameText->Owner();
    // The offset is added without the head's rotation, so the tag stays straight above a tilted
    // head. With the default offset, a head at a height of 1.6 puts the tag at 1.9.
    tag.SetPosition(m_headTransform->Position() + m_positionOffsetFromHead);
    if (const Ref<Player> rig = Player::Instance; rig && rig->Camera()) tag.LookAt(rig->Camera()->Owner().Position());
    // A label reads from behind its forward: turned to the camera, it would show its back.
    tag.Rotate(AngleAxis(180, Vec3(0, 1, 0)));
}

void RemotePlayer::SetName(const std::string& newName, const std::string& newID) {
    m_playerNameText->SetText(newName);
    const Ref<Platform::ProviderBase> provider = Platform::ProviderBase::Instance;
    // An empty ID is never looked up, so it cannot match an entry of the list. A player who is no
    // developer leaves the colour as it is.
    if (provider && !newID.empty() &&
        std::ranges::find(provider->DeveloperUserIDs, newID) != provider->DeveloperUserIDs.end()) {
        m_playerNameText->SetColor(m_developerColour);
    }
}

void RemotePlayer::Cleanup() {
    if (m_networkHead) m_networkHead->OnProxieRender.Unsubscribe(this, &RemotePlayer::OnHeadRender);
}

}  // namespace orvex
