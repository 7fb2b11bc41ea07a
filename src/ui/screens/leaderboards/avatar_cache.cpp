/*
 * Finds and stores avatars by user id, with the active user's in a field of its own and the others
 * in a bounded queue.
 */
#include "ui/screens/leaderboards/avatar_cache.h"

#include <algorithm>

#include "platform/provider_base.h"

namespace orvex {

// Without a provider nobody is the active user.
bool IsActiveUser(const std::string& userId) {
    return Platform::ProviderBase::Instance && userId == Platform::ProviderBase::Instance->UserId;
}

Ref<Texture> AvatarCache::TryGetAvatarTexture(const std::string& userId) const {
    if (IsActiveUser(userId)) return m_activeUserAvatarTexture;
    const auto found = std::ranges::find(m_cachedAvatarImages, userId, &Avatar::first);
    return found != m_cachedAvatarImages.end() ? found->second : nullptr;
}

void AvatarCache::CacheAvatarTexture(const std::string& userId, const Ref<Texture>& texture) {
    if (IsActiveUser(userId)) {
        // Each call replaces the player's own picture, which takes no place in the queue.
        m_activeUserAvatarTexture = texture;
        return;
    }
    if (m_cachedAvatarImages.size() >= MaxAvatarTexturesCached) m_cachedAvatarImages.pop_front();
    if (!TryGetAvatarTexture(userId)) m_cachedAvatarImages.emplace_back(userId, texture);
}

}  // namespace orvex
