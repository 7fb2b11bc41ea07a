#pragma once

#include <string>
#include <vector>

#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "game/manager/game_manager.h"
#include "game/waves/wave_manager.h"
#include "platform/provider_base.h"
#include "progression/currency/currency_config.h"
#include "progression/currency/player_bank.h"
#include "support/game/analytics_recorder.h"
#include "support/game/fruit_test.h"

namespace orvex {

/// An arena whose waves launch nothing, so that the test decides what flies. A fruit is worth 10, an A takes 100, a
/// pass 50, and a first game pays 7 coins.
class ArenaTest : public FruitTest {
    struct Ends : Entity {
        void Add(const GameEventGameOver& event) { events.push_back(event); }
        std::vector<GameEventGameOver> events;
    };
    Ends m_ends;

public:
    /// Each is a list of JSON members that override the arena's own.
    struct Setting {
        std::string manager = "GameManager";
        std::string managerFields;
        std::string level;
        std::string rules;
        std::string scoring;
        std::string waves = "WaveManager";
        /// Members for the arena's object, each with a comma after it.
        std::string beside;
        std::string board = "game_board";
        /// Further children, each with a comma after it.
        std::string children;
    };

    using State = GameManager::GameState;

    /// Before `Open`: the recorder has to be there before anything emits an event.
    void StartAgainWith(const AnalyticsRecorder& analytics) {
        StartRuntime();
        analytics.Connect();
        StartRig();
        Spawn(R"({ "from": "@templates/systems/fruit" })");
        Step();
    }

    void Open(const Setting& setting) {
        const auto over = [](std::string_view base, const std::string& fields) {
            return fmt::format(R"({{ "from": "@test/base#{}" {} {} }})", base, fields.empty() ? "" : ",", fields);
        };
        Content::Define("test/waves", fmt::format(R"({{ "{}": {{}} }})", setting.waves));
        Content::Define("test/scoring", over("scoring", setting.scoring));
        Content::Define("test/rules", over("rules", setting.rules));
        Content::Define("test/level", over("level", setting.level));
        Content::Define("test/base", R"({ "assets": {
            "coin": { "type": "CurrencyConfig", "m_currencyID": "coin" },
            "scoring": { "type": "ScoringSystem", "m_scorePerFruitSliced": 10, "m_combos": [{ "m_scoreMultiplier": 1.5, "m_scoreBonus": 10, "type": "Combo" }] },
            "rules": { "type": "GameRules", "m_scoringSystem": "@test/scoring" },
            "level": { "type": "Level", "m_id": "level", "m_wavelistTemplate": "@test/waves", "m_gameRules": "@test/rules",
                "m_gradingConfig": { "type": "GradingConfig", "m_gradeBands": [[1, "A"], [0.5, "B"]], "m_failGrade": [0, "F"] },
                "m_grabbableAssignmentConfig": { "type": "GrabbableAssignmentConfig",
                    "m_leftHandAssignment": ["@templates/weapons/blade_reed", null, "Blade"],
                    "m_rightHandAssignment": ["@templates/weapons/blade_reed", null, "Blade"] } },
            "mode": { "type": "GameModeSingleLevel", "m_id": "mode", "m_level": "@test/level",
                "m_rewardConfig": { "type": "LevelRewardConfig", "m_rewardCurrency": "@#coin", "m_rewardFirstPlay": 7 } } } })");
        SpawnFloor();
        game = Spawn<GameManager>(fmt::format(R"({{ "name": "Arena", "LevelGrabbableSetUp": {{}},
            "{}": {{ "m_uiGameDisplay": "Board", "m_availableModes": ["@test/base#mode"], "m_playerTransform": ".",
                    "m_waveManagerOrigin": ".", "m_disableDuringGameplay": ["Clutter"] {} {} }}, {}
            "children": [{} {{ "name": "Board", "from": "@templates/screens/{}" }}, {{ "name": "Clutter" }}] }})",
                                              setting.manager, setting.managerFields.empty() ? "" : ",",
                                              setting.managerFields, setting.beside, setting.children, setting.board));
        GameEvent::AddEventTypeCallback<GameEventGameOver>(&m_ends, &Ends::Add);
        Step();
    }

    void Play() {
        ASSERT_TRUE(game->PlayGame());
        ASSERT_TRUE(StepUntil([&] { return game->IsRunning(); }));
    }

    /// Ends an untimed game as its last wave would.
    void Finish() {
        WaveManager::Instance->StopSpawning();
        Step();
    }

    void CutMany(int count, std::string_view kind = "apple") {
        for (int i = 0; i < count; ++i) Cut(Hang(kind, {0, 1.5f, 3}));
    }

    static int Coins() {
        return PlayerDataManager::Instance().Get<PlayerBank>().GetBalance(
            *Content::Load<CurrencyConfig>("test/base#coin"));
    }

    static bool IsAnythingLocked() {
        const Player& rig = Rig();
        // The rig itself blocks pointing while both hands are full.
        const bool isUiLocked = rig.UIInteractionBlock.IsLocked() && rig.PointerHand();
        return rig.SaveDataBlock.IsLocked() || rig.LocomotionBlock.IsLocked() || isUiLocked ||
               rig.GrabBlock.IsLocked() || !rig.LeftHand()->PullingAndGrabbingEnabled();
    }

    Ref<GameManager> game;
    std::vector<GameEventGameOver>& ends = m_ends.events;
};

}  // namespace orvex
