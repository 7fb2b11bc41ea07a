#pragma once

#include <map>
#include <string_view>

#include "autoplay/game_run.h"

namespace orvex::autoplay {

/// A script that takes the real game from its start to some end.
struct Play {
    std::string_view description;
    void (*script)(GameRun& run) = nullptr;
    /// How many copies of the game it takes at least, each its own player; as many play it by default.
    int peers = 1;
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

/// A play for several players, each a copy of the game in a process of its own (`--peers`), `peers` of them at least.
/// It is no test of its own: its tests are added by hand, with the peers and the network that each runs with.
#define PLAY_TOGETHER(name, peers, description)                                                                 \
    static void ENGINE_JOIN(Script, __LINE__)(::orvex::autoplay::GameRun & run);                                \
    static const bool ENGINE_JOIN(kListed, __LINE__) =                                                          \
        ::orvex::autoplay::Plays().insert({name, {description, &ENGINE_JOIN(Script, __LINE__), peers}}).second; \
    static void ENGINE_JOIN(Script, __LINE__)(::orvex::autoplay::GameRun & run)
