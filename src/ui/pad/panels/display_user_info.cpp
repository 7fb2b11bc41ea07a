/*
 * Fills in the user's name and avatar once the platform provider is ready, and keeps trying for
 * the avatar while it is missing. A failed request takes a lock on the ping frequency, and a later
 * ping that reports a connection asks again. The lock is released once a picture arrives or the
 * component is destroyed.
 */
#include "ui/pad/panels/display_user_info.h"

#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "platform/network_manager.h"
#include "platform/provider_base.h"

namespace orvex {

using Platform::ProviderBase;
using Systems::NetworkManager;

DESCRIBE_TYPE(DisplayUserInfo) {
    FIELD(m_userIcon);
    FIELD(m_userName);
}

DisplayUserInfo::DisplayUserInfo() = default;
// Defined here, where `Sprite` is complete, because the `unique_ptr` member needs the full type to
// delete it.
DisplayUserInfo::~DisplayUserInfo() = default;

void DisplayUserInfo::OnStart() {
    if (ProviderBase::IsReady()) {
        ShowUser();
    } else {
        ProviderBase::OnPlatformProviderInitialized->Subscribe(this, &DisplayUserInfo::ShowUser);
    }
}

void DisplayUserInfo::ShowUser() {
    NetworkManager::OnPingResultReceived->Subscribe(this, &DisplayUserInfo::OnPingResultReceived);
    if (m_userName) m_userName->SetText(ProviderBase::Instance->UserName);
    if (m_userIcon) RequestAvatar();
}

void DisplayUserInfo::RequestAvatar() {
    ProviderBase& provider = *ProviderBase::Instance;
    provider.GetUserAvatarTexture(provider.UserId, ProviderBase::AvatarImageSize::Large,
                                  {this, &DisplayUserInfo::GotAvatarImage});
}

void DisplayUserInfo::GotAvatarImage(Ref<Texture> texture) {
    // Under age restrictions the default avatar replaces whatever arrived, even an empty result.
    if (ProviderBase::Instance->AgeRestrictionsEnabled) texture = ProviderBase::Instance->DefaultAvatar();
    if (texture) {
        m_downloadedUserIcon = std::make_unique<Sprite>(*texture);
        // The icon needs no check, as `RequestAvatar` is called only when there is one.
        m_userIcon->SetSprite(*m_downloadedUserIcon);
        ReleasePingLock();
    } else if (NetworkManager::Instance) {
        NetworkManager& network = *NetworkManager::Instance;
        network.m_pingFrequencyFeatureLock.Lock(this, network.DefaultOfflineFrequencyCheck());
    }
}

void DisplayUserInfo::OnPingResultReceived(bool connected) {
    if (connected && m_userIcon && !m_downloadedUserIcon) RequestAvatar();
}

void DisplayUserInfo::ReleasePingLock() {
    // Also runs on destruction, when the network manager may already be gone.
    if (NetworkManager::Instance) NetworkManager::Instance->m_pingFrequencyFeatureLock.Release(this);
}

}  // namespace orvex
