/*
 * Drives game events through listeners, content components and conditions. Listener tests compare
 * a string in which each callback leaves a mark, so it shows both who was called and in what
 * order. Condition tests match the fields of an event against text from content, and the last test
 * checks the hints given for misspelled names. The details of removal, parsing and fallback are
 * pinned down here, so a change to any of them shows up as a different mark or result.
 */
#include "core/core_test_parts.h"
#include "core/events/event_components.h"
#include "core/events/event_conditions.h"
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/events/world_events.h"
#include "engine/content/record_json.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

using Utils::Operator;

// Each callback adds its own mark to `heard`. First and Leave take no argument, which callbacks
// may omit.
struct Hearer : Entity {
    void First() { heard += "1"; }
    void Second(const GameEventGameOver&) { heard += "2"; }
    void Global(const GameEvent&) { heard += "g"; }
    // Removes itself while the event is still calling its listeners.
    void Leave() {
        heard += "x";
        GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &Hearer::Leave);
    }
    // Adds listeners during the call and leaves no mark of its own.
    void Invite() {
        GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &Hearer::Second);
        GameEvent::OnEventTriggered->Subscribe(this, &Hearer::Global);
    }
    // Takes the marks and clears them, so each call reports a single event.
    std::string HearGameOver() {
        GameEventGameOver().Trigger();
        return std::exchange(heard, {});
    }

    std::string heard;
};

class GameEventTest : public SceneTest {
public:
    void Add(auto function) { GameEvent::AddEventTypeCallback<GameEventGameOver>(&hearer, function); }

    Hearer hearer;
};

TEST_F(GameEventTest, CallsItsOwnClassInOrderAndThenTheGlobalListeners) {
    GameEvent::OnEventTriggered->Subscribe(&hearer, &Hearer::Global);
    Add(&Hearer::First);
    Add(&Hearer::Second);
    Add(&Hearer::First);
    // Listeners of GameEventGameOver don't hear this other class. Only the global listener does,
    // which gives the leading g.
    GameEventGameOverZen().Trigger();
    EXPECT_EQ(hearer.HearGameOver(), "g121g");

    // Only the first of the two registrations of First is removed, so the order left is Second and
    // then First.
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(&hearer, &Hearer::First);
    GameEvent::OnEventTriggered->Unsubscribe(&hearer, &Hearer::Global);
    EXPECT_EQ(hearer.HearGameOver(), "21");
}

TEST_F(GameEventTest, WalksItsLiveList) {
    Add(&Hearer::Leave);
    Add(&Hearer::First);
    // Leave removes itself from the front, First slides into its place, and the walk moves on to
    // the next index, past the end. First is skipped for this event.
    EXPECT_EQ(hearer.HearGameOver(), "x");
    Add(&Hearer::Invite);
    // The list is now First and Invite. Second is appended during the walk and is still reached,
    // and the global listener added at the same time hears this event too.
    EXPECT_EQ(hearer.HearGameOver(), "12g");
}

TEST_F(GameEventTest, SkipsDeadOwnersAndCatchesNothing) {
    {
        // The entity dies at the end of the block with its callback still registered. Triggering
        // must pass over it.
        Entity gone;
        GameEvent::AddEventTypeCallback<GameEventGameOver>(&gone, [] { FAIL(); });
    }
    Add([] { throw std::runtime_error("broken"); });
    Add(&Hearer::First);
    // The exception leaves Trigger at once, so First, registered after the thrower, is never
    // called.
    EXPECT_THROW(GameEventGameOver().Trigger(), std::runtime_error);
    EXPECT_EQ(hearer.heard, "");
}

TEST_F(GameEventTest, ContentRaisesAndHearsEventsByName) {
    Object& pad = Spawn(R"({ "Diary": {}, "GameEventTrigger": { "m_event": "GameEventStepOnLilyPad" },
        "GameEventListener": { "m_event": "GameEventStepOnLilyPad",
                               "m_eventResponse": [{ "target": ".", "call": "Note", "with": ["splash"] }] } })");
    pad.GetComponent<GameEventTrigger>()->TriggerEvent();
    // An inactive pad can still raise the event, but its listener no longer responds, so the word
    // is noted once.
    pad.SetActive(false);
    pad.GetComponent<GameEventTrigger>()->TriggerEvent();
    EXPECT_EQ(pad.GetComponent<Diary>()->text, "splash ");

    // The first name has the wrong case, the second is an event that can't be raised by name, and
    // the third is a component rather than an event.
    for (const char* name : {"gameeventgameover", "GameEventCombo", "GameEventListener"}) {
        auto& trigger =
            Spawn<GameEventTrigger>(fmt::format(R"({{ "GameEventTrigger": {{ "m_event": "{}" }} }})", name));
        EXPECT_THROW(trigger.TriggerEvent(), std::invalid_argument) << name;
    }
}

TEST_F(GameEventTest, ConditionsCompareFieldsByTheirKind) {
    GameEventGameOver event;
    event.m_gradeIndex = 2;
    event.m_time = 1.5F;
    event.m_win = true;
    event.m_grade = "Gold";
    event.m_gameOverReason = GameOverReason::Quit;
    const auto isMet = [&event](const char* field, Operator op, const char* text) {
        return GameEventMultiPropertyCondition{"GameEventGameOver", {{field, op, text}}}.IsConditionMet(event);
    };

    // Whole number text may have spaces and a sign. Text that isn't a whole number, or doesn't
    // fit, counts as 0: 2 > 0 holds for "99999999999", and 2 <= 0 fails for "2.0". Booleans ignore
    // case but strings don't, and an enum is matched by name or by number. Operator::None and a
    // field that can't be compared leave the condition met.
    const std::tuple<const char*, Operator, const char*, bool> cases[] = {
        {"m_gradeIndex", Operator::GreaterThanOrEqualTo, " +2 ", true},
        {"m_gradeIndex", Operator::LessThan, "10", true},
        {"m_gradeIndex", Operator::GreaterThan, "2", false},
        {"m_gradeIndex", Operator::NotEqualTo, "abc", true},
        {"m_gradeIndex", Operator::GreaterThan, "99999999999", true},
        {"m_gradeIndex", Operator::LessThanOrEqualTo, "2.0", false},
        {"m_time", Operator::EqualTo, "15e-1", true},
        {"m_time", Operator::EqualTo, "1.5001", false},
        {"m_win", Operator::EqualTo, "TRUE", true},
        {"m_grade", Operator::EqualTo, "gold", false},
        {"m_gameOverReason", Operator::EqualTo, "Quit", true},
        {"m_gameOverReason", Operator::EqualTo, "1", true},
        {"m_score", Operator::None, "7", true},
        {"Level", Operator::EqualTo, "no condition field", true},
    };
    for (const auto& [field, op, text, expected] : cases) EXPECT_EQ(isMet(field, op, text), expected) << field << text;
    // An unknown enum name throws instead of failing the comparison, unlike bad number text.
    EXPECT_THROW(isMet("m_gameOverReason", Operator::EqualTo, "quit"), std::invalid_argument);

    const GameEventMultiPropertyCondition paid{"GameEventItemPurchased", {{"m_currency", Operator::NotEqualTo, "x"}}};
    EXPECT_FALSE(paid.IsConditionMet(GameEventItemPurchased()));
    // An event of another class than the one named never meets the condition.
    EXPECT_FALSE(paid.IsConditionMet(event));

    // Starting at 1 shows that a failed read sets the value to 0 instead of leaving it alone.
    float value = 1;
    EXPECT_FALSE(
        (GameEventAndNumericalProperty{{"GameEventGameOver", "m_gameOverReason"}}.GetNumericalValue(event, value)));
    EXPECT_EQ(value, 0);
    // The number of fruits comes from the length of the slice list, here 4.
    const GameEventCombo combo(std::vector<SliceInfo>(4), nullptr);
    EXPECT_TRUE((GameEventAndNumericalProperty{{"GameEventCombo", "m_fruitsSliced"}}.GetNumericalValue(combo, value)));
    EXPECT_EQ(value, 4);
}

TEST_F(GameEventTest, TheContentCheckNamesWhatAConditionMisspells) {
    auto condition = ReadJson<GameEventMultiPropertyCondition>(*Json::Parse(R"({ "m_eventTypeName": "GameEventGameOver",
        "m_propertyConditions": [["m_scor", "EqualTo", "1"], ["m_gameOverReason", "EqualTo", "quit"], ["m_win", "EqualTo", "true"]] })"));
    Faults faults;
    condition.Check(faults);
    // The second check adds only one fault although the misspelled conditions are still there:
    // without a known event type their fields can't be looked up. With the two from the first
    // check, that makes three.
    condition.m_eventTypeName = "GameEventGameOvr";
    condition.Check(faults);
    using testing::HasSubstr;
    EXPECT_THAT(faults, testing::ElementsAre(HasSubstr("\"m_score\"?"), HasSubstr("\"Quit\"?"),
                                             HasSubstr("\"GameEventGameOver\"?")));
}

}  // namespace
}  // namespace orvex
