#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <openxr/openxr.h>

/// What a test sets and reads of the stand-in runtime. Poses are in OpenXR's own axes, above the floor.
struct FakeHeadset {
    struct Controller {
        bool isPresent = true;
        XrPosef grip{{0, 0, 0, 1}, {0, 1.1f, -0.3f}};
        XrPosef aim{{0, 0, 0, 1}, {0, 1.12f, -0.36f}};
        std::map<std::string, float> inputs;  ///< By path below the hand: "input/trigger/value".
        float peakVibration = 0;
        bool isVibrating = false;
    };

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    static FakeHeadset& Get();

    /// Goes there through the states in between.
    void MoveTo(XrSessionState state);
    void Recentre();

    bool isPluggedIn = true;
    bool knowsFloor = true;
    bool isLost = false;
    bool isBroken = false;
    bool refusesLevels = false;
    bool wantsPictures = false;
    float refreshRate = 90;
    /// Refreshes that pass before each frame without one of the game's, as when it stalls.
    int missedRefreshes = 0;
    XrPosef head{{0, 0, 0, 1}, {0, 1.7f, 0}};
    std::array<Controller, 2> controllers;  ///< Left, right.

    std::array<Image, 2> eyes;
    XrPerfSettingsLevelEXT cpuLevel{};
    /// The calls that begin and end things, in order.
    std::vector<std::string> milestones;
    /// The calls that came at the wrong time, or with the wrong arguments.
    std::vector<std::string> refusals;
};
