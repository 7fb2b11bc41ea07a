#pragma once

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"
#include "multiplayer/session/session_data.h"

namespace engine {
class Image;
class Sprite;
class TextGraphic;
class Toggle;
}  // namespace engine

namespace orvex {

class NetworkPlayer;

/// One row of the player board: the player's name, whether this device hears the player (or, on the player's own row,
/// sends its voice), and whether it ignores the player.
class PlayerBoardItem : public Component {
    DECLARE_TYPE(PlayerBoardItem, Component);

public:
    void Initialise(NetworkPlayer& networkPlayer);
    /// The player object that the row stands for, which a later session replaces even where its number is the same.
    const NetworkPlayer* ListedPlayer() const { return m_networkPlayer.Get(); }
    void Uninitialize();
    /// Shows the player's name as it is now, and false while it shows the placeholder of a player without one.
    bool ShowName();

    void OnMuteToggled(bool isMuted);
    void OnIgnoreToggled(bool isIgnored);
    void MutedChanged(const SessionData::PlayerTable& table);
    void IgnoreChanged(const SessionData::PlayerTable& table);

    engine::net::PlayerRef Player() const { return m_playerRef; }

private:
    bool IsLocalRow() const;
    /// This device's sending on its own row; elsewhere whether this device plays the row's player.
    void ApplyToVoice(bool muted) const;

    Ref<engine::TextGraphic> m_playerNameText;
    Ref<engine::Toggle> m_muteToggle;
    Ref<engine::Toggle> m_ignoreToggle;
    Ref<engine::Sprite> m_localPlayerIconMuted;
    Ref<engine::Sprite> m_localPlayerIconNotMuted;
    Ref<engine::Sprite> m_proxieIconMuted;
    Ref<engine::Sprite> m_proxieIconNotMuted;
    Ref<engine::Image> m_mutedOnImage;
    Ref<engine::Image> m_mutedOffImage;
    Ref<Object> m_ignoreOnImage;
    Ref<Object> m_ignoreOffImage;
    LocalisedString m_namelessName{"PLAYER_BOARD_NAMELESS"};  ///< {0}: the player's number in the session.

    engine::net::PlayerRef m_playerRef;
    Ref<NetworkPlayer> m_networkPlayer;
};

}  // namespace orvex
