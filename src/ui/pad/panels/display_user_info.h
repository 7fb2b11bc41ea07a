#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class TextGraphic;
class Texture;
}  // namespace engine

namespace orvex {

/// Shows the platform user's name and picture, and asks for the picture again when the network comes back.
class DisplayUserInfo : public Component {
    DECLARE_TYPE(DisplayUserInfo, Component);

public:
    DisplayUserInfo();
    ~DisplayUserInfo() override;

private:
    void OnStart() override;
    void OnDestroy() override { ReleasePingLock(); }
    void ShowUser();
    void RequestAvatar();
    void GotAvatarImage(Ref<Texture> texture);
    void OnPingResultReceived(bool connected);
    void ReleasePingLock();

    Ref<Image> m_userIcon;        ///< Optional.
    Ref<TextGraphic> m_userName;  ///< Optional.
    std::unique_ptr<Sprite> m_downloadedUserIcon;
};

}  // namespace orvex
