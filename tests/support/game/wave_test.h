#pragma once

#include <string_view>
#include <vector>

#include "game/waves/wave_manager.h"
#include "support/game/fruit_test.h"

namespace orvex {

/// A fruit test that runs waves without a game manager, and notes every launch.
class WaveTest : public FruitTest {
public:
    struct Launch {
        Ref<Fruit> fruit;  ///< Pooled: it may be another by now.
        Ref<FruitConfig> config;
        Vec3 position;
        float time = 0;
        int waveId = 0;
    };

    WaveTest();

    /// Builds a wave manager from JSON, initialises it and starts it.
    template <class T = WaveManager>
    T& Start(std::string_view json) {
        T& manager = Spawn<T>(json);
        manager.Initialise();
        manager.StartSpawning();
        return manager;
    }
    /// Raises what a game manager does.
    static void SetPaused(bool paused);
    /// Steps until there have been that many launches.
    [[nodiscard]] bool AwaitLaunches(std::size_t count, float seconds = 10);

    std::vector<Launch> launches;
};

}  // namespace orvex
