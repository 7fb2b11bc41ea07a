#pragma once

#include <map>
#include <string_view>

#include "autoplay/game_run.h"

namespace orvex::autoplay {

/// A script that takes the real game from its start to some end.
struct Play {
    std::string_view description;
    void (*script)(GameRun& run) = nullptr;
};

/// By name.
inline std::map<std::string_view, Play>& Plays() {
    static std::map<std::string_view, Play> plays;
    return plays;
}

}  // namespace orvex::autoplay

/// Defines a play, and through the build a test. Its body knows the game as `run`. Write it at the start of a line.
#define PLAY(name, description)                                                                          \
    static void ENGINE_JOIN(Script, __LINE__)(::orvex::autoplay::GameRun & run);                         \
    static const bool ENGINE_JOIN(kListed, __LINE__) =                                                   \
        ::orvex::autoplay::Plays().insert({name, {description, &ENGINE_JOIN(Script, __LINE__)}}).second; \
    static void ENGINE_JOIN(Script, __LINE__)(::orvex::autoplay::GameRun & run)
