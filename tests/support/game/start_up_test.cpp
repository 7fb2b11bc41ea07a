/*
 * Brings the whole game up from its first scene with a headset the test controls, then plays the
 * intro with one trigger press. Launch must come first, since it sets the headset that
 * PlayThroughIntro presses.
 */
#include "support/game/start_up_test.h"

#include <fstream>

#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "world/startup/intro.h"
#include "world/startup/scene_loader.h"

namespace orvex {

void StartUpTest::Launch() {
    // The temporary stream closes with this statement, so the file is complete before the scene
    // loads.
    ASSERT_TRUE(std::ofstream(DataFolder() / "Tutorial.json") << R"({ "m_version": 1, "m_hasCompleted": true })");
    headset = &Headset::Get().Use<ScriptedHeadset>();
    ASSERT_TRUE(LoadScene("start"));
}

void StartUpTest::PlayThroughIntro() {
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
    Step(2);
    const Intro& intro = Find<Intro>();
    ASSERT_TRUE(StepUntil([&] { return intro.IsWaitingForInput(); }));
    headset->Press(ControllerSide::Right, ControllerButton::Trigger);
    Step(2);
    headset->Release(ControllerSide::Right, ControllerButton::Trigger);
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedIntro; }, 45));
    Step(3);
}

}  // namespace orvex
