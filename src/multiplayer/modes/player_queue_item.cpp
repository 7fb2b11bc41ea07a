/*
 * Fills one row of the queue's list from two independent sources: the queue calls SetPlayerInfo
 * for the name whenever the places change, while the picture is requested when the row is enabled
 * and arrives through GotAvatarImage.
 */
#include "multiplayer/modes/player_queue_item.h"

#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/players/network_player.h"
#include "platform/provider_base.h"

namespace orvex {

using Platform::ProviderBase;

DESCRIBE_TYPE(PlayerQueueItem) {
    FIELD(m_nameText).Required();
    FIELD(m_userIcon);
}

PlayerQueueItem::PlayerQueueItem() = default;
PlayerQueueItem::~PlayerQueueItem() = default;

void PlayerQueueItem::OnEnable() {
    // The picture is the platform user's own, asked for once, when the row first shows.
    if (m_requestedIcon || !m_userIcon || !ProviderBase::IsReady()) return;
    // Set only after the readiness check, so a row enabled before the platform provider is ready
    // asks again the next time it is enabled.
    m_requestedIcon = true;
    ProviderBase& provider = *ProviderBase::Instance;
    provider.GetUserAvatarTexture(provider.UserId, ProviderBase::AvatarImageSize::Large,
                                  {this, &PlayerQueueItem::GotAvatarImage});
}

void PlayerQueueItem::GotAvatarImage(Ref<Texture> texture) {
    // Under age restrictions the default avatar replaces whatever arrived, even a null texture, as
    // the swap comes before the null test.
    if (ProviderBase::Instance && ProviderBase::Instance->AgeRestrictionsEnabled)
        texture = ProviderBase::Instance->DefaultAvatar();
    if (!texture || !m_userIcon) return;
    m_downloadedIcon = std::make_unique<Sprite>(*texture);
    m_userIcon->SetSprite(*m_downloadedIcon);
}

void PlayerQueueItem::SetPlayerInfo(engine::net::Runner& runner, engine::net::PlayerRef player) {
    const engine::net::NetworkObject* object = player ? runner.GetPlayerObject(player) : nullptr;
    const Ref<NetworkPlayer> networkPlayer = object ? object->Owner().GetComponent<NetworkPlayer>() : nullptr;
    if (!m_nameText) return;
    // Names are shown literally, so markup typed into one has no effect.
    m_nameText->SetRichText(false);
    m_nameText->SetText(networkPlayer ? networkPlayer->PlainName() : "");
}

}  // namespace orvex
