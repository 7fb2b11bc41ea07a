#pragma once

#include <map>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine::net {
class Runner;
}

namespace orvex {

class NetworkPlayer;
class PlayerBoardItem;
class UILayoutEnabler;

/// The list of the session's players, each with a mute and an ignore toggle. It follows the session a second after each
/// change. It waits a while for a player's name before it shows the player, and then lists a player whose name has not
/// come under a placeholder, so that it can still be muted and hidden.
class PlayerBoard : public Component {
    DECLARE_TYPE(PlayerBoard, Component);

public:
    /// Drops a pending update, and updates a second from now.
    void Restart();
    void UpdateList();
    int PlayerCount() const { return static_cast<int>(m_players.size()); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStartGame(bool started);
    void OnPlayerChanged(engine::net::Runner& runner, engine::net::PlayerRef player);
    void OnNameChanged(NetworkPlayer& player);
    Routine UpdateAfter(float seconds);
    void Unsubscribe();

    Ref<Object> m_content;
    Ref<PlayerBoardItem> m_playerBoardItem;
    Ref<UILayoutEnabler> m_uiLayoutEnabler;

    /// Seconds from a player object's arrival. A fair player's name comes well before, on a bad network too.
    float m_namelessWait = 20;

    std::map<engine::net::PlayerRef, Ref<PlayerBoardItem>> m_players;
    /// When each player whose object has come without a name was first seen so (real time).
    std::map<engine::net::PlayerRef, double> m_namelessSince;
    RoutineHandle m_update;
};

}  // namespace orvex
