/*
 * Collects fruit launches from an event subscribed to at construction, so tests can step until
 * enough have come.
 */
#include "support/game/wave_test.h"

#include "core/events/flow_events.h"
#include "game/manager/game_manager.h"

namespace orvex {

WaveTest::WaveTest() {
    Fruit::OnFruitLaunched->Subscribe(&listener, [this](Fruit& fruit) {
        // Values are copied at launch time, because the pooled fruit may be reused before a test
        // looks.
        launches.push_back({fruit, fruit.Config(), fruit.Owner().Position(), Time::Now(), fruit.WaveId});
    });
}

void WaveTest::SetPaused(bool paused) {
    GameManager::OnGamePaused->Raise(paused);
    GameEventGamePaused event;
    event.m_isPaused = paused;
    event.Trigger();
}

bool WaveTest::AwaitLaunches(std::size_t count, float seconds) {
    return StepUntil([&] { return launches.size() >= count; }, seconds);
}

}  // namespace orvex
