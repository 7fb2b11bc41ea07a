#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class TextGraphic;
class Texture;
namespace net {
class Runner;
}
}  // namespace engine

namespace orvex {

/// One row of an arena queue: a queued player's name and a picture.
class PlayerQueueItem : public Component {
    DECLARE_TYPE(PlayerQueueItem, Component);

public:
    PlayerQueueItem();
    ~PlayerQueueItem() override;

    /// Shows the name of that player of `runner`'s session, or nothing when the session holds no such player.
    void SetPlayerInfo(engine::net::Runner& runner, engine::net::PlayerRef player);

private:
    void OnEnable() override;
    void GotAvatarImage(Ref<Texture> texture);

    Ref<engine::TextGraphic> m_nameText;
    Ref<engine::Image> m_userIcon;  ///< Optional.
    bool m_requestedIcon = false;
    std::unique_ptr<engine::Sprite> m_downloadedIcon;
};

}  // namespace orvex
