/*
 * Subscribes to launch, slice and combo events on construction and keeps running totals from them,
 * which nothing here resets between games.
 */
#include "autoplay/tally.h"

#include <fmt/format.h>

#include "core/events/gameplay_events.h"
#include "engine/content/content.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit.h"

namespace orvex::autoplay {

Tally::Tally() {
    Fruit::OnFruitLaunched->Subscribe(this, [this](Fruit& fruit) { bombsLaunched += fruit.Config()->m_isBomb; });
    GameManager::OnFruitSlicedPoints->Subscribe(this, [this](const FruitSlicedEvent& sliced, int points) {
        // A config's first cut inserts it at zero, then makes it 1; bombs count too.
        ++m_cuts[sliced.m_fruitConfig];
        if (sliced.m_fruitConfig->m_isBomb) lastBombPoints = points;
    });
    GameEvent::AddEventTypeCallback<GameEventCombo>(this, &Tally::OnCombo);
}

int Tally::CutsOf(std::string_view kind) const {
    // Matches only if the loaded config compares equal to the key stored from the slice event.
    const auto cuts = m_cuts.find(Content::Load<FruitConfig>(fmt::format("fruit/{}", kind)));
    return cuts == m_cuts.end() ? 0 : cuts->second;
}

// Combos of 3, 5 and 4 leave 5.
void Tally::OnCombo(const GameEventCombo& combo) { largestCombo = std::max(largestCombo, combo.m_fruitsSliced); }

}  // namespace orvex::autoplay
