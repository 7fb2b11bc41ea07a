#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class GameEventLeaderboardScoreSubmitted;

/// Shows the player's best score in one level.
class UILeaderboardsScore : public Component {
    DECLARE_TYPE(UILeaderboardsScore, Component);

public:
    void UpdateLeaderboard(const std::string& levelId);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnScoreSubmitted(const GameEventLeaderboardScoreSubmitted& event);
    void Show(int score);

    std::vector<Ref<Object>> m_textHolders;
    std::vector<Ref<TextGraphic>> m_texts;
    bool m_onlyShowAboveZeroScore = true;  ///< Hides the holders until there is a score.
    std::string m_levelId;
    int m_score = 0;
};

}  // namespace orvex
