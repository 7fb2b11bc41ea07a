#pragma once

#include <cstdint>
#include <map>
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

    // One sample for each frame of play, or for each that was drawn, unless it says otherwise.
    std::vector<double> frameMs;
    /// The main thread's processor time, which waits and other programs do not lengthen.
    std::vector<double> frameProcessorMs;
    /// The same over every frame from the first, whether a game runs or not, with the picture's and the sound's stages.
    std::vector<double> everyFrameProcessorMs;
    /// For each drawn frame, the main thread's processor time spent merging, culling, sorting and writing the draw
    /// lists, without the driver's.
    std::vector<double> drawListProcessorMs;
    std::vector<double> allocations;
    std::vector<double> drawCalls;
    std::vector<double> triangles;

    // What the online sessions of the play sent and received, over the real seconds that they ran.
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    double onlineSeconds = 0;
    /// What a play measures of its own, by name, such as how soon a voice is heard: in the report and in the peer's
    /// line.
    std::map<std::string, double> figures;
    /// What this peer refused of the others while it hosted, by kind: every player of a play is fair, so any fails it.
    std::map<std::string, std::uint64_t> refusals;
    /// With peers, a line for each: its index, whether it passed, its errors, its traffic and its frame costs.
    std::vector<engine::Json> peers;

    double UpBytesPerSecond() const { return onlineSeconds > 0 ? static_cast<double>(bytesSent) / onlineSeconds : 0; }
    double DownBytesPerSecond() const {
        return onlineSeconds > 0 ? static_cast<double>(bytesReceived) / onlineSeconds : 0;
    }
};

/// The median, the 99th percentile and the largest of the samples, or null for none.
engine::Json Summary(std::vector<double> samples);
/// The summary of one sample a frame, with the frame of the longest.
engine::Json FrameSummary(const std::vector<double>& samples);
/// The figures as an object, by name.
engine::Json Figures(const std::map<std::string, double>& figures);
/// The refusals as an object, by kind.
engine::Json Refusals(const std::map<std::string, std::uint64_t>& refusals);

}  // namespace orvex::autoplay
