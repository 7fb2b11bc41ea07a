#pragma once

#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "support/game/weapon_test.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"

namespace orvex {

/// A test with the rig, the weapons and a small tutorial of its own.
class TutorialTest : public WeaponTest {
public:
    static TutorialPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<TutorialPlayerDataObject>(); }

    /// Its branches hold the steps a, b, c; bow_1, bow_2; and blade_1, blade_2. `first` is the JSON of a's components
    /// and children. It has neither loaded nor run.
    Tutorial& SpawnTutorial(std::string_view first = R"("TutorialStep": {})") {
        std::string json = R"({ "name": "Tutorial",
            "Tutorial": { "m_runOnStart": false, "m_branches": ["Intro", "Bows", "Blades"],
              "m_bladeUnlockable": "@progression/grounds#blades", "m_archeryUnlockable": "@progression/grounds#archery" },
            "children": [
              { "name": "Intro", "TutorialBranch": { "m_steps": ["a", "b", "c"] } },
              { "name": "Bows", "TutorialBranch": { "m_steps": ["bow_1", "bow_2"], "m_completeTutorialOnFinish": true } },
              { "name": "Blades", "TutorialBranch": { "m_steps": ["blade_1", "blade_2"], "m_completeTutorialOnFinish": true } },)";
        for (const char* step : {"b", "c", "bow_1", "bow_2", "blade_1", "blade_2"}) {
            json += fmt::format(R"({{ "name": "{}", "active": false, "TutorialStep": {{}} }},)", step);
        }
        return Spawn<Tutorial>(json + fmt::format(R"({{ "name": "a", "active": false, {} }}] }})", first));
    }

    Tutorial& RunTutorial(std::string_view first = R"("TutorialStep": {})") {
        Tutorial& tutorial = SpawnTutorial(first);
        tutorial.Load();
        tutorial.Run();
        return tutorial;
    }

    /// Removes the tutorial, and all memory of it.
    static void Forget() {
        if (Tutorial::Instance) DestroyImmediate(Tutorial::Instance->Owner());
        Saved().Reset();
        Saved().SetBranchID(0);
    }

    static std::string StepNow() { return Tutorial::Instance->CurrentStep()->StepID(); }

    void FinishStep() {
        Tutorial::Instance->CurrentStep()->MarkComplete();
        Step();
    }
};

}  // namespace orvex
