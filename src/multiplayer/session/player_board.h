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

class PlayerBoardItem;
class UILayoutEnabler;

/// The list of the session's players, each with a mute and an ignore toggle. It follows the session a second after each
/// change, and waits for a player's name before it shows the player.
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
    Routine UpdateAfter(float seconds);
    void Unsubscribe();

    Ref<Object> m_content;
    Ref<PlayerBoardItem> m_playerBoardItem;
    Ref<UILayoutEnabler> m_uiLayoutEnabler;

    std::map<engine::net::PlayerRef, Ref<PlayerBoardItem>> m_players;
    RoutineHandle m_update;
};

}  // namespace orvex
