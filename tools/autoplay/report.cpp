/*
 * Gathers the measurements of a play and turns them into JSON. During the play, HashFrame folds
 * the scene poses and the score into one running hash, and NoteTitle records processor time once.
 * ToJson then reduces the sample lists to summaries and adds the optional parts only when they
 * hold something.
 */
#include "autoplay/report.h"

#include <algorithm>
#include <bit>

#include <sys/resource.h>

#include "engine/scene/internal/world.h"
#include "game/manager/game_manager.h"

namespace orvex::autoplay {
namespace {

/// FNV-1a, a word at a time.
void Mix(std::uint64_t& hash, std::uint32_t word) { hash = (hash ^ word) * 0x100000001b3; }

// Walks the tree depth first, parent before children. An inactive object is skipped with
// everything below it. The hash depends on the order of objects and on the exact bits of each
// float, so even 0.0 and -0.0 give different results.
void MixPoses(std::uint64_t& hash, std::span<Object* const> objects) {
    for (const Object* object : objects) {
        if (!object->IsActive()) continue;
        const Vec3 p = object->LocalPosition();
        const Quat r = object->LocalRotation();
        const Vec3 s = object->LocalScale();
        for (const float number : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z})
            Mix(hash, std::bit_cast<std::uint32_t>(number));
        MixPoses(hash, object->Children());
    }
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
}

// Linux gives ru_maxrss in kilobytes, hence the single division by 1024.
double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace

// Takes its own copy because it sorts: FrameSummary still needs the caller's order. The indexes
// stay below the size for any non-empty list. Four samples give the third smallest as median,
// without averaging, and with 100 samples or fewer p99 equals the maximum.
Json Summary(std::vector<double> samples) {
    if (samples.empty()) return nullptr;
    std::ranges::sort(samples);
    return Json::Object({{"median", samples[samples.size() / 2]},
                         {"p99", samples[samples.size() * 99 / 100]},
                         {"max", samples.back()}});
}

// Returns null for an empty list, before max_element's result could be used as a frame. On a tie
// the earliest frame wins: 16, 40, 40 gives maxFrame 2.
Json FrameSummary(const std::vector<double>& samples) {
    Json json = Summary(samples);
    if (json.IsNull()) return json;
    // Which frame, counted from 1, was the longest: a long frame can then be found again in the same play.
    json.Set("maxFrame", static_cast<int>(std::ranges::max_element(samples) - samples.begin() + 1));
    return json;
}

Json Refusals(const std::map<std::string, std::uint64_t>& refusals) {
    Json json = Json::Object({});
    for (const auto& [kind, count] : refusals) json.Set(kind, static_cast<double>(count));
    return json;
}

Json Figures(const std::map<std::string, double>& figures) {
    Json json = Json::Object();
    for (const auto& [name, value] : figures) json.Set(name, value);
    return json;
}

// Carries on from the previous hash, so the value covers each frame hashed so far and their order.
// Without a current game a 0 is mixed in, which still changes the sequence.
void Report::HashFrame() {
    for (const auto& scene : World::Get().Scenes()) MixPoses(stateHash, scene->Roots());
    Mix(stateHash, GameManager::CurrentGame ? GameManager::CurrentGame->CurrentScore() : 0);
}

// Keeps the first reading, user plus system time of the whole process so far; once it is above
// zero, later calls change nothing.
void Report::NoteTitle() {
    if (titleProcessorSeconds > 0) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    titleProcessorSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The hash goes out as 16 hex digits of text, since a JSON number read as a double cannot hold
// every 64-bit value exactly.
Json Report::ToJson() const {
    Json json = Json::Object({
        {"play", play},
        {"frames", frames},
        {"errors", errors},
        {"score", score},
        {"grade", grade},
        {"reason", reason},
        {"fruitSpawned", fruitSpawned},
        {"fruitSliced", fruitSliced},
        {"stateHash", fmt::format("{:016x}", stateHash)},
        {"peakMemoryMb", PeakMemoryMb()},
        {"titleProcessorSeconds", titleProcessorSeconds},
        {"frameMs", Summary(frameMs)},
        {"frameProcessorMs", Summary(frameProcessorMs)},
        {"everyFrameProcessorMs", FrameSummary(everyFrameProcessorMs)},
        {"drawListProcessorMs", Summary(drawListProcessorMs)},
        {"allocations", Summary(allocations)},
        {"drawCalls", Summary(drawCalls)},
        {"triangles", Summary(triangles)},
        {"upBytesPerSecond", UpBytesPerSecond()},
        {"downBytesPerSecond", DownBytesPerSecond()},
    });
    // "figures" and "peers" are left out when empty, while "refusals" is written even with no
    // entries, so readers must allow for the first two being absent.
    if (!figures.empty()) json.Set("figures", Figures(figures));
    json.Set("refusals", Refusals(refusals));
    if (!peers.empty()) {
        Json& lines = json.Set("peers", Json::Array());
        for (const Json& line : peers) lines.Append(line);
    }
    return json;
}

}  // namespace orvex::autoplay
