#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class GameEvent;
class GameRules;

/// Tells the scene when a game of one rule set counts down to its start, and when it ends.
class GameStatusListener : public Component {
    DECLARE_TYPE(GameStatusListener, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameEvent(const GameEvent& event);

    Ref<GameRules> m_gameRulesType;
    EventList<> m_gameStartEvent;
    EventList<> m_gameEndEvent;
};

}  // namespace orvex
