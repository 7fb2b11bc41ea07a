/*
 * Takes a counter from the pool, places it at this object's position and writes the found and
 * required numbers on it.
 */
#include "ui/screens/minigames/display_hidden_fruit_counter.h"

#include "core/pools/object_pool.h"
#include "engine/text/text_graphic.h"
#include "game/world/cumulative_hit_interaction.h"

namespace orvex {

DESCRIBE_TYPE(DisplayHiddenFruitCounter) {
    FIELD(m_counter).Required();
    FIELD(m_cumulativeHitInteraction).Required();
    OPERATION(DisplayCounter);
}

void DisplayHiddenFruitCounter::DisplayCounter() {
    const Ref<Object> counter = ObjectPool::GetObject(m_counter, Owner().Position(), Quat());
    if (!counter) return;
    const int total = m_cumulativeHitInteraction->NumberRequired();
    // The last find has already set the count back to 0.
    const int found = m_cumulativeHitInteraction->NumberActivated();
    // With 5 required, the third find reads 3/5. The fifth leaves a count of 0, which is shown as
    // 5/5.
    counter->GetComponentInChildren<TextGraphic>()->SetText(fmt::format("{0}/{1}", found == 0 ? total : found, total));
}

}  // namespace orvex
