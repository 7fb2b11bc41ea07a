#pragma once

#include <deque>
#include <string>
#include <utility>

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace engine {
class Texture;
}

namespace orvex {

/// The pictures of the users that the leaderboards have shown last. The player's own is kept apart, and never dropped.
class AvatarCache {
public:
    static constexpr std::size_t MaxAvatarTexturesCached = 50;

    /// Empty when it has none of that user.
    Ref<Texture> TryGetAvatarTexture(const std::string& userId) const;
    void CacheAvatarTexture(const std::string& userId, const Ref<Texture>& texture);

private:
    using Avatar = std::pair<std::string, Ref<Texture>>;

    Ref<Texture> m_activeUserAvatarTexture;
    std::deque<Avatar> m_cachedAvatarImages;  ///< Oldest first.
};

bool IsActiveUser(const std::string& userId);

}  // namespace orvex
