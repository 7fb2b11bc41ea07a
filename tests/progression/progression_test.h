/*
 * Gives progression tests a rig together with shortcuts for starting the systems, raising gameplay
 * events and reading the results. A test usually calls StartProgression, raises events through
 * Slice, Combo or EndGame, and then checks missions, balance or labels. The events are triggered
 * directly, with no fruit or blade in the scene.
 */
#pragma once

#include <fmt/format.h>

#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/saves/player_data_manager.h"
#include "engine/text/text_graphic.h"
#include "game/levels/level.h"
#include "progression/currency/currency_config.h"
#include "progression/missions/mission_manager.h"
#include "support/game/rig_test.h"

namespace orvex {

/// A test with the rig, which can start the game's own statistics, achievements, missions and avatar choices.
class ProgressionTest : public RigTest {
public:
    void StartProgression() {
        Spawn(R"({ "from": "@templates/systems/progression" })");
        Step();
    }

    /// Ends the run, and begins another on the same saves.
    void Restart() {
        // Brings back only the runtime and the rig. Call StartProgression again when the test
        // needs missions or achievements, and fetch assets anew instead of keeping earlier
        // references.
        StartRuntime();
        StartRig();
    }

    // Returns the loaded asset itself, not a copy, so a test can change its fields and the game's
    // code sees the change. The path has to name an asset of type T.
    template <class T>
    static T& Load(std::string_view path) {
        return *Content::Load<T>(path);
    }
    static CurrencyConfig& Starfruit() { return Load<CurrencyConfig>("progression/currency"); }
    static Mission& MissionNamed(std::string_view name) {
        return Load<Mission>(fmt::format("progression/missions#{}", name));
    }
    static std::string TextOf(const Object& object) { return std::string(object.GetComponent<TextGraphic>()->Text()); }
    static std::string TextOf(std::string_view name) { return TextOf(Find(name)); }

    static void Slice(int count, const Ref<GameRules>& rules = nullptr) {
        GameEventFruitSliced event;
        event.GameRules = rules;
        // Raises one event per fruit, so counters advance one at a time and can pass several
        // targets within a call.
        for (int i = 0; i < count; ++i) event.Trigger();
    }
    static void Combo(int size, const Ref<GameRules>& rules = nullptr) {
        // The slices are empty entries; only their number matters here.
        GameEventCombo(std::vector<SliceInfo>(size), rules).Trigger();
    }
    static void EndGame(int score, const Ref<Level>& level = nullptr, int gradeIndex = 0) {
        GameEventGameOver event;
        event.m_score = score;
        event.m_gradeIndex = gradeIndex;
        // Each game counts as won, even with a score of 0; a poor result is expressed through the
        // grade index.
        event.m_win = true;
        event.Level = level ? level : Content::Load<Level>("modes/classic#level");
        event.Trigger();
    }
};

}  // namespace orvex
