#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/json.h"

namespace orvex::autoplay {

/// What a play came to, and what it cost.
struct Report {
    /// Folds the pose of every active object, and the score, into `stateHash`.
    void HashFrame();
    /// Keeps the processor time spent so far, by all threads, the first time the title waits for a button.
    void NoteTitle();
    engine::Json ToJson() const;

    std::string play;
    std::int64_t frames = 0;
    int errors = 0;
    std::uint64_t stateHash = 0;
    double titleProcessorSeconds = 0;

    // Of the last game that was played to its end.
    int score = 0;
    std::string grade;
    std::string reason;
    int fruitSpawned = 0;
    int fruitSliced = 0;

    // One sample for each frame of play, or for each that was drawn.
    std::vector<double> frameMs;
    /// The main thread's processor time, which waits and other programs do not lengthen.
    std::vector<double> frameProcessorMs;
    std::vector<double> allocations;
    std::vector<double> drawCalls;
    std::vector<double> triangles;
};

}  // namespace orvex::autoplay
