/*
 * Checks what the player sees around a running game: countdown, timer, pause panel, low-time cue,
 * crosses, arrows to things out of view, floating texts and text boxes. Some cases load an arena
 * and let the game manager drive the board; others spawn a single display and feed it events or
 * values directly. Animated results are read after a set time, so changing an animation's length
 * can move a check to the wrong moment.
 */
#include "core/pools/object_pool.h"
#include "engine/render/components/camera.h"
#include "game/scoring/effects/combo_effect.h"
#include "screens_test.h"
#include "ui/screens/floating_text/text_size_fitter.h"
#include "ui/screens/game/classic_cross.h"
#include "ui/screens/game/off_screen_indicators.h"
#include "ui/screens/game/ui_game_display.h"

namespace orvex {
namespace {

using GameBoard = ScreensTest;
using testing::ElementsAre;

TEST_F(GameBoard, CountsDownWithoutSkippingANumberAndThenShowsTheTimer) {
    GameManager& game = LoadArena("", "", "arcade_board");
    std::vector<int> numbers;
    // Subscribed before the game starts, so the first number cannot be missed.
    Find<UIGameDisplay>().OnCountDown.Subscribe(&listener, [&](int number) { numbers.push_back(number); });
    ASSERT_TRUE(game.PlayGame());
    ASSERT_TRUE(StepUntil([&] { return !numbers.empty(); }));
    game.CountDownPaused = true;
    // Three seconds would be enough to lose numbers if the count ran on behind the pause; it must
    // hold at 3 and later go on with 2.
    StepSeconds(3);
    EXPECT_THAT(numbers, ElementsAre(3));
    EXPECT_FALSE(IsShown("InGame") || IsShown("PreGame"));

    game.CountDownPaused = false;
    ASSERT_TRUE(StepUntil([&] { return game.IsRunning(); }));
    EXPECT_THAT(numbers, ElementsAre(3, 2, 1));
    EXPECT_TRUE(IsShown("InGame") && !IsShown("Countdown"));
    // 75 seconds, written as minutes and seconds with two digits each.
    EXPECT_EQ(TextAt("Timer"), "01:15");
    EXPECT_EQ(TextAt("TimerLabel"), "Time left");
}

TEST_F(GameBoard, PausePanelResumesAfterItsCountdownAndARestartKeepsTheBoardBlank) {
    const auto seesFruit = [] { return Camera::Main()->CullingMask().Contains(LayerFromName("Fruit")); };
    GameManager& game = LoadArena();
    game.PlayGame();
    ASSERT_TRUE(StepUntil([&] { return game.IsRunning(); }));
    game.SetPaused(true);
    EXPECT_FALSE(IsShown("InGame"));
    EXPECT_FALSE(seesFruit()) << "they would hide the buttons";
    ClickOn(At("Resume"));
    StepSeconds(1.5f);
    // The fruit comes back into view while the game is still paused, so the player can see it
    // before play resumes. The count still shows 1 after 1.5 seconds and is over 0.4 later.
    EXPECT_TRUE(seesFruit());
    EXPECT_EQ(TextAt("ResumeNumber"), "1");
    EXPECT_TRUE(game.IsPaused());
    StepSeconds(0.4f);
    EXPECT_TRUE(IsShown("InGame") && !IsShown("PausePanel") && !game.IsPaused());

    game.SetPaused(true);
    ClickOn(At("Restart"));
    // Restarting from the pause goes straight into the countdown, without passing through the
    // panel shown before a game.
    EXPECT_EQ(game.CurrentState(), GameManager::GameState::CountingDown);
    EXPECT_FALSE(IsShown("PreGame") || IsShown("PausePanel"));
    EXPECT_TRUE(seesFruit());
}

TEST_F(GameBoard, LowTimeCueCatchesUpOneStepASecond) {
    auto& board = Spawn<UIGameDisplay>(R"({ "from": "@templates/screens/timed_board",
        "UIGameDisplay": { "m_gameRules": "@test/mode#rules", "m_lowOnTimeInterval": 2 } })");
    GameEventGameStart start;
    start.GameRules = LevelNamed("one")->m_gameRules;
    start.Trigger();
    std::vector<int> cued;
    for (const int seconds : {12, 7, 6, 5, 4, 3, 2, 1, 0}) {
        board.UpdateGameTimer(seconds);
        Step(2);
        // A swollen timer two frames after the update means a cue was given; the half second that
        // follows lets it shrink before the next reading.
        if (At("Timer").LocalScale().x > 1.1f) cued.push_back(seconds);
        StepSeconds(0.5f);
    }
    // This fits marks at 10, 8, 6, 4, 2 and 0, one used up per cue: 7 takes 10, 6 takes 8, 5 takes
    // 6 and 4 takes 4. Having caught up, the cue skips 3 and 1.
    EXPECT_THAT(cued, ElementsAre(7, 6, 5, 4, 2, 0));

    GameEventGameOver otherArenas;
    otherArenas.Level = LevelNamed("one");
    otherArenas.Trigger();
    EXPECT_TRUE(IsShown("InGame"));
}

TEST_F(GameBoard, CrossFollowsItsLastChangeEvenInMidAnimation) {
    LoadArena("", "", "classic_board");
    auto& cross = Find<ClassicCross>("Cross1");
    // Turns the change around at once, and again three frames in. Running false, true, false
    // breaks into both directions, and the scale must end where the last call pointed.
    for (const bool visible : {false, true, false}) {
        cross.SetVisible(visible);
        cross.SetVisible(!visible);
        Step(3);
        cross.SetVisible(visible);
        StepSeconds(0.5f);
        EXPECT_NEAR(At("Cross1/Mark").LocalScale().x, visible ? 1 : 0, 1e-3f);
    }
}

TEST_F(GameBoard, IndicatorsPointAtWhatTheModeOrThePlayerWants) {
    using Kind = OffScreenIndicators::TypeOfObjectBeingTracked;
    auto& indicators = Spawn<OffScreenIndicators>(R"({ "from": "@templates/screens/off_screen_indicators" })");
    Step(30);
    const auto track = [&](Vec3 viewport, Kind kind) -> Object& {
        Object& object = Object::Create("Tracked");
        object.SetPosition(Rig().Camera()->ViewportToWorldPoint(viewport));
        indicators.AddTransformToTrackingList(object, kind);
        return object;
    };
    const auto shown = [&] {
        // Arrows are updated as frames run, so one passes before the active ones are counted.
        Step();
        return std::ranges::count_if(indicators.Owner().Children(), &Object::IsActive);
    };
    Object& bomb = track({0.85f, 0.6f, 3}, Kind::Bomb);
    track({0.5f, 0.5f, 3}, Kind::Bomb);
    track({0.1f, 0.5f, 3}, Kind::Fruit);
    // One arrow for three objects: the bomb in the middle needs none, and the fruit is not what
    // this mode asks for.
    EXPECT_EQ(shown(), 1);
    const Vec3 arrow = indicators.Owner().Child(0).LocalPosition();
    EXPECT_NEAR(arrow.x, 0.45f * 2, 0.005f);
    // The bomb lies (0.35, 0.1) from the view's centre. Stretched until x reaches 0.45, y becomes
    // 0.1 * 0.45 / 0.35 = 0.1286; the factors 2 and 1.35 turn these into local units.
    EXPECT_NEAR(arrow.y, 0.1286f * 1.35f, 0.005f);

    indicators.SetPlayerIndicatorPreference(PlayerIndicatorPreference::ShowAll);
    EXPECT_EQ(shown(), 2);
    // The destroyed bomb is never taken off the tracking list by hand, so its arrow has to vanish
    // by itself.
    Destroy(bomb);
    Step();
    EXPECT_EQ(shown(), 1);
    indicators.SetPlayerIndicatorPreference(PlayerIndicatorPreference::Off);
    EXPECT_EQ(shown(), 0);
}

TEST_F(GameBoard, FloatingTextsLeaveThePlayersFaceAndEachOtherAndComeBackAtTheirOwnScale) {
    LoadArena();
    const Ref<ComboEffect> combo = Content::Load<Object>("templates/screens/text/combo")->GetComponent<ComboEffect>();
    const Vec3 head = Rig().HeadPosition();
    // Both texts start at the same point, 0.2 in front of the face, so they have to move away from
    // the head and from each other.
    const Ref<ComboEffect> first = ObjectPool::GetObject(combo, head + Vec3(0, 0, 0.2f), Quat());
    const Ref<ComboEffect> second = ObjectPool::GetObject(combo, head + Vec3(0, 0, 0.2f), Quat());
    StepSeconds(0.6f);
    EXPECT_GT(glm::distance(first->Owner().Position(), head), 1);
    EXPECT_GT(glm::distance(first->Owner().Position(), second->Owner().Position()), 0.2f);
    EXPECT_NEAR(first->Owner().LocalScale().x, 0.45f, 0.03f);
    StepSeconds(1);
    EXPECT_FALSE(first->Owner().IsActive());
    // Having shrunk to about 0.45 on its way, the text must get its full scale back when it goes
    // inactive, or its next use would start small.
    EXPECT_EQ(first->Owner().LocalScale(), kOne);
}

TEST_F(GameBoard, ABoxFollowsItsOwnTextWithinItsLimits) {
    Spawn(R"({ "Canvas": {}, "children": [
        { "name": "Box", "RectTransform": { "m_size": [10, 90] }, "TextPanelLabel": { "m_text": "a" },
          "TextSizeFitter": { "m_autoUpdateSize": true, "m_maxX": 300 } },
        { "name": "Strip", "RectTransform": { "m_size": [10, 90] }, "TextPanelLabel": { "m_text": "a" },
          "TextSizeFitter": { "m_autoUpdateSize": true, "m_ignoreY": true } }] })");
    const Ref<TextGraphic> box = At("Box").GetComponent<TextGraphic>();
    const Ref<RectTransform> boxRect = box->Rectangle();
    Step();
    const Vec2 oneLetter = boxRect->Size();
    EXPECT_FLOAT_EQ(oneLetter.x, box->PreferredWidth());
    EXPECT_LT(oneLetter.y, 90);

    const std::string longer = "a longer text that cannot stay on one line of three hundred units";
    for (const char* name : {"Box", "Strip"}) At(name).GetComponent<TextGraphic>()->SetText(longer);
    Step();
    // The box stops at its limit of 300 and wraps, growing by more than half a line's height. The
    // strip has no limit and stays on its old height of 90, because it ignores y.
    EXPECT_FLOAT_EQ(boxRect->Size().x, 300);
    EXPECT_GT(boxRect->Size().y, 1.5F * oneLetter.y);
    EXPECT_GT(At("Strip").GetComponent<RectTransform>()->Size().x, 300);
    EXPECT_FLOAT_EQ(At("Strip").GetComponent<RectTransform>()->Size().y, 90);

    // Another text's change leaves it be, and so does its own once the fitter is off.
    boxRect->SetSize({40, 40});
    // The forced size survives this frame, which shows that the fitter acts when its own text
    // changes and not on every frame.
    At("Strip").GetComponent<TextGraphic>()->SetText("b");
    Step();
    EXPECT_EQ(boxRect->Size(), Vec2(40, 40));
    At("Box").GetComponent<TextSizeFitter>()->SetEnabled(false);
    box->SetText("c");
    Step();
    EXPECT_EQ(boxRect->Size(), Vec2(40, 40));
}

}  // namespace
}  // namespace orvex
