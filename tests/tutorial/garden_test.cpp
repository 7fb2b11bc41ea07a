/*
 * Checks what the garden shows and permits while the first-run tutorial is under way, and after it
 * ends. StartUp spawns the garden and then loads and runs the tutorial; ShutDown takes both away,
 * so one test can start several times from different saves. The tests move the tutorial by
 * completing steps, jumping ahead or ending it early, then look at the portal, the guide, the
 * invite message or the travel button.
 */
#include "core/saves/objects/tutorial_data.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/controls/button.h"
#include "support/game/pad_test.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

/// The garden with the first-run tutorial given in it, as a start-up builds them.
class HubDuringTutorialTest : public PadTest {
public:
    HubDuringTutorialTest() {
        // The loader is spawned disabled, and its scene config is assigned by hand on the next
        // statement.
        Spawn(
            R"({ "SceneLoader": { "enabled": false, "m_facingDoorTransform": ".", "m_introTemplate": "@templates/startup/intro" } })");
        SceneLoader::Instance->SceneConfig = Content::Load<SceneConfig>("config/scenes");
    }

    static TutorialPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<TutorialPlayerDataObject>(); }

    void StartUp() {
        // The garden comes first, so its objects are there when the tutorial loads and runs.
        m_garden = &Spawn(R"({ "from": "@templates/hub/garden" })");
        Tutorial& tutorial = Spawn<Tutorial>(R"({ "from": "@templates/tutorial/tutorial", "name": "Tutorial" })");
        tutorial.Load();
        tutorial.Run();
        Step(2);
    }

    void ShutDown() {
        // Safe to call before the first StartUp, when there is neither a tutorial nor a garden.
        // The tutorial goes first, while the garden is still there.
        if (Tutorial::Instance) DestroyImmediate(Tutorial::Instance->Owner());
        // The exchange clears the member before the object is destroyed, so a second call does
        // nothing.
        if (m_garden) DestroyImmediate(*std::exchange(m_garden, nullptr));
    }

    // Needs a running tutorial with a current step, since neither pointer is checked.
    static std::string StepNow() { return Tutorial::Instance->CurrentStep()->StepID(); }

    /// Whether the way to quick play and the guide are there.
    static std::pair<bool, bool> Shown() { return {Find("QuickPlayPortal").IsActive(), Find("Guide").IsActive()}; }

private:
    Ref<Object> m_garden;
};

TEST_F(HubDuringTutorialTest, TheLessonsHaveTheCourtyardToThemselvesAndTheRestComesAtItsPoint) {
    StartUp();
    // The list fixes the order of the lessons as well as their names: each must be current before
    // it is completed, and both objects must stay hidden until "choose".
    for (const std::string_view step : {"turn", "move", "comfort", "grab", "cut", "open_pad", "missions", "claim"}) {
        EXPECT_EQ(StepNow(), step);
        EXPECT_EQ(Shown(), std::pair(false, false)) << step;
        Tutorial::Instance->CurrentStep()->MarkComplete();
        Step();
    }
    EXPECT_EQ(StepNow(), "choose");
    EXPECT_EQ(Shown(), std::pair(true, false));

    // Even near the end of a branch the guide is still missing; only completion brings it.
    Tutorial::Instance->MoveAheadToStep("blade_last", 2);
    Step();
    EXPECT_EQ(Shown(), std::pair(true, false));
    Tutorial::Instance->CompleteTutorialEarly();
    Step();
    EXPECT_EQ(Shown(), std::pair(true, true));
}

TEST_F(HubDuringTutorialTest, AnInviteRefusedDuringTheLessonsNamesTheNextAndTheirEndLetsItThrough) {
    StartUp();
    Tutorial::Instance->CurrentStep()->MarkComplete();
    Step();
    ASSERT_EQ(StepNow(), "move");
    // "turn" is done and "move" is current, so the message has to name the lesson now due.
    EXPECT_THAT(Localisation::Translate("INVITE_ERROR_TUTORIAL"), testing::EndsWith("Next: Moving"));
    EXPECT_FALSE(SceneLoader::Instance->m_playerIsInOpenWorld);
    Tutorial::Instance->CompleteTutorialEarly();
    Step();
    EXPECT_TRUE(SceneLoader::Instance->m_playerIsInOpenWorld);
}

TEST_F(HubDuringTutorialTest, ALaterStartFindsTheCourtyardAsTheSavedStepLeftIt) {
    // Counted from zero in the order of the first test, step 6 is "missions", before the portal
    // appears, and step 8 is "choose", where it does. Only the completed save shows the guide as
    // well.
    const struct {
        int branch, step;
        bool completed;
        std::pair<bool, bool> shown;
    } saves[] = {{0, 6, false, {false, false}},
                 {0, 8, false, {true, false}},
                 {1, 2, false, {true, false}},
                 {2, 0, false, {true, false}},
                 {2, 1, true, {true, true}}};
    for (const auto& [branch, step, completed, shown] : saves) {
        // The previous run is removed before the save is rewritten, and the new values are in
        // place before StartUp loads the tutorial.
        ShutDown();
        Saved().Reset();
        Saved().SetBranchID(branch);
        Saved().SetStepReached(step);
        Saved().SetHasCompleted(completed);
        StartUp();
        EXPECT_EQ(Shown(), shown) << branch << " " << step;
    }
}

TEST_F(HubDuringTutorialTest, ThePadTravelsToQuickPlayOnlyOnceAWeaponIsChosen) {
    const Ref<Button> travel = Control("QuickPlayTravel").GetComponent<Button>();
    ASSERT_TRUE(travel);
    // Without a tutorial the button works, so the later refusal comes from StartUp.
    EXPECT_TRUE(travel->IsInteractable());
    StartUp();
    EXPECT_FALSE(travel->IsInteractable());
    // No frame passes before the next check, so choosing a branch must take effect at once.
    Tutorial::Instance->SetBranch(Tutorial::kBladeBranch);
    EXPECT_TRUE(travel->IsInteractable());
}

}  // namespace
}  // namespace orvex
