#pragma once

#include "support/game/platform_test.h"

namespace orvex {

/// A test of the whole game, from its first scene, under a scripted headset.
class StartUpTest : public Platform::PlatformTest {
public:
    /// Loads the first scene, for a player who has finished the tutorial. Runs no frame.
    void Launch();
    /// Runs until the intro asks for a button, presses one, and runs until the player is free to move.
    void PlayThroughIntro();
};

}  // namespace orvex
