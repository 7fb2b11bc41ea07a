#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/reflection/describe.h"

namespace engine {
class Sprite;
}

namespace orvex {

class GameManager;

/// An entry of a level's end-game bonuses: it watches a game, and then yields one row of the results.
class ScoreBonus : public Entity {
    DECLARE_TYPE(ScoreBonus, Entity);

public:
    struct BonusData {
        std::string GetLabel() const;

        const Type* m_bonusType = nullptr;
        int m_scoreBonus = 0;
        int m_maxBonus = 0;
        float m_percentBonus = 0;  ///< From 0 to 1.
        LocalisedString m_bonusTextString;
        std::vector<std::string> m_bonusTextParams;
        Ref<Sprite> m_icon;
    };

    /// Each start is followed by one end. A kind that only reads the game's own counters needs neither.
    virtual void StartTracking() {}
    virtual void EndTracking() {}
    virtual BonusData GetScoreBonus(const GameManager& game) const = 0;

protected:
    /// The row that pays `share` of the maximum.
    BonusData Row(float share, std::vector<std::string> parameters = {}) const;

private:
    std::string m_type;  ///< A note for the author.
    int m_maxBonus = 0;
    LocalisedString m_bonusText;
    Ref<Sprite> m_icon;
};

}  // namespace orvex
