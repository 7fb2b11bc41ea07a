/*
 * Checks the shared helpers for logging, locks, text, time, math, collections and random picks by
 * comparing results with worked values. Plain cases call a helper directly, while the SceneTest
 * ones also need objects, frames, layers or stored preferences. Some helpers rest on global state,
 * such as the log's display switch, the random seed, the time scale and the preferences, so the
 * order of calls within a test matters.
 */
#include <set>

#include "core/collections/circular_array.h"
#include "core/collections/non_repeating_random.h"
#include "core/collections/shuffled_infinite_list.h"
#include "core/locks/feature_lock.h"
#include "core/locks/value_locks.h"
#include "core/logging/logging.h"
#include "core/types/layers.h"
#include "core/utility/hierarchy_utils.h"
#include "core/utility/math_utils.h"
#include "core/utility/ranged_values.h"
#include "core/utility/text_utils.h"
#include "core/utility/time_utils.h"
#include "engine/system/preferences.h"
#include "support/scene_test.h"

#define LOGGING_LEVEL_TESTED

namespace orvex {
namespace {

using testing::ElementsAre;

TEST(Logging, PrefixesTheSendersOwnClassAndSkipsWhatIsSwitchedOff) {
    struct Gong : Entity {
    } gong;
    std::vector<std::string> lines;
    const LogListener log([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Fails the test if it is ever called. LOG_FEATURE must not even evaluate its arguments when
    // the switch it names is undefined.
    const auto never = [] {
        ADD_FAILURE();
        return "";
    };
    // The sender is passed as an Entity pointer, so "[Gong]" has to come from the object's real
    // type. The text has no arguments, and its stray braces must come out unchanged.
    Logging::LogAlways("{0} }", static_cast<Entity*>(&gong), kWhite);
    LOG_FEATURE(LOGGING_LEVEL_TESTED, "bare");
    LOG_FEATURE(LOGGING_LEVEL_NEVER_DEFINED, never());
    EXPECT_THAT(lines, ElementsAre("[Gong] {0} }", "bare"));

    struct Lamp {
    } lamp;
    Logging::SetHasDisplay(true);
    // The colour is given only here, while the display is on. The later call passes none and still
    // gets it, so the prefix is remembered for the class. The channels 1, 0.5 and 0 become FF, 80
    // and 00.
    Logging::FormatMessage("", &lamp, Color{1, 0.5F, 0});
    Logging::SetHasDisplay(false);
    EXPECT_EQ(Logging::FormatMessage("lit", &lamp), "<color=#FF8000>[Lamp]</color> lit");
}

TEST_F(SceneTest, AFeatureLockReportsEveryChangeOfOwners) {
    std::vector<bool> heard;
    FeatureLock lock(&listener, [&](bool locked) { heard.push_back(locked); });
    const Ref<Object> pad = Object::Create("Pad");
    lock.Lock(pad);
    // The same owner again, this time as a raw pointer, adds no claim and raises no callback. The
    // null owner below is ignored too.
    lock.Lock(pad.Get());
    lock.Lock(&listener);
    lock.Lock(nullptr);
    // An object is listed by its name, any other owner by its type.
    EXPECT_EQ(lock.ToString(), "Is Locked: True\n Pad\n engine::Entity");

    DestroyImmediate(*pad);
    lock.Release(&listener);
    // Only the first of these releases reports, and it reports true because the pad still holds
    // its claim. The last release, through a Ref to the destroyed pad, reports false.
    lock.Release(&listener);
    EXPECT_TRUE(lock.IsLocked()) << "a destroyed owner keeps its claim";
    lock.Release(pad);
    EXPECT_THAT(heard, ElementsAre(true, true, true, false));
}

TEST(ValueLocks, GiveExtremesTheLatestOrTheOverride) {
    Entity a, b, c;
    FeatureLockOf<int> levels;
    levels.Lock(&a, 3);
    levels.Lock(&b, 7);
    levels.Lock(&c, 5);
    // An owner that already holds a lock cannot change its value: the maximum stays 7, not 9. The
    // current value is c's 5, the latest accepted.
    levels.Lock(&a, 9);
    int current = 0;
    EXPECT_TRUE(levels.TryGetCurrent(current));
    EXPECT_EQ(std::tuple(levels.Min(), levels.Max(), current), std::tuple(3, 7, 5));

    std::vector<int> heard;
    FeatureLockValue<int> snapshot(&a, [&](bool locked, int value) { heard.push_back(locked ? value : -1); });
    snapshot.Lock(&a, 1);
    snapshot.Lock(&b, 2, true);
    // The first override wins, so c's 3 is never heard and neither is its release. Releasing b
    // brings back a's 1, and -1 marks the unlocked state.
    snapshot.Lock(&c, 3, true);
    for (Entity* owner : {&c, &b, &a}) snapshot.Release(owner);
    EXPECT_THAT(heard, ElementsAre(1, 2, 1, -1));
}

TEST(Utils, WritesTimesAndNumbers) {
    using namespace Utils;
    // Endings from 11 to 13 take "th", and negative numbers take no suffix. Time spans show at
    // most two neighbouring units, so 3601 seconds lose their last second. Timers cut off rather
    // than round: 59.999 stays at 99 hundredths. Truncate counts characters, not bytes, and its
    // three dots count towards the limit.
    const std::pair<std::string, const char*> texts[] = {
        {AddOrdinal(21), "21st"},
        {AddOrdinal(112), "112th"},
        {AddOrdinal(3), "3rd"},
        {AddOrdinal(-3), "-3"},
        {ConvertSecondsToMeaningfulTimeSpanString(-90000), "0s"},
        {ConvertSecondsToMeaningfulTimeSpanString(3599), "59m 59s"},
        {ConvertSecondsToMeaningfulTimeSpanString(3601), "1h"},
        {ConvertSecondsToMeaningfulTimeSpanString(90061), "1d 1h"},
        {GetTimerString(-3725), "02:05"},
        {GetTimerString(65.437F), "01:05:43"},
        {GetTimerString(59.999F), "00:59:99"},
        {Extensions::Truncate("éééééé", 5), "éé..."},
        {Extensions::Truncate("ééééé", 5), "ééééé"},
    };
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
    // Half a day before the epoch still gives day 0, so days round towards zero. One millisecond
    // before it gives second -1, so timestamps round down.
    EXPECT_EQ(ConvertDateTimeToEpochDay(ConvertEpochTimestampToDateTime(-43200)), 0);
    EXPECT_EQ(ConvertDateTimeToEpochTimestamp(DateTime(std::chrono::milliseconds(-1))), -1);
}

TEST(Utils, RandomSpansAndRangesStayInside) {
    // A fixed seed makes the 300 draws repeatable, so the full sets of outcomes can be compared.
    SeedRandom(1);
    std::set<std::pair<int, int>> spans;
    std::set<int> values;
    for (int i = 0; i < 300; ++i) {
        const auto [start, num] = Utils::RandomSpan(0, 10, 4);
        spans.emplace(start, num);
        // Only three indices lie between 2 and 5, fewer than the eight asked for, so the span
        // shrinks to start 2, count 3.
        ASSERT_EQ(Utils::RandomSpan(2, 5, 8), (Utils::IndexSpan{2, 3}));
        values.insert(RangedInt{0, 2}.GetRandomValue());
    }
    using testing::Pair;
    EXPECT_THAT(spans, ElementsAre(Pair(0, 4), Pair(0, 5), Pair(0, 6), Pair(1, 4), Pair(2, 4), Pair(3, 4), Pair(4, 4),
                                   Pair(5, 4)));
    EXPECT_THAT(values, ElementsAre(0, 1, 2));
    // The ends are given in reverse and get sorted: (0 - 1) / (3 - 1) is -0.5. The result is not
    // clamped to 0.
    EXPECT_EQ(RangedFloat(3, 1).GetNormalizedValueInRange(0), -0.5F);
}

TEST_F(SceneTest, AngularVelocityTakesTheShortWayOverTheFrame) {
    Step(1, 0.5F);
    // A turn of 270 degrees is taken as -90, hence minus half pi divided by the frame time.
    EXPECT_NEAR(Utils::GetAngularVelocity(Quat(), FromEuler(0, 270, 0)).y, -kPi / 2 / Time::Delta(), 1e-3);
    // A turn as small as 3 degrees counts as none.
    EXPECT_EQ(Utils::GetAngularVelocity(Quat(), FromEuler(0, 3, 0)), kZero);
    // With time stopped the frame lasts zero seconds, and the result must be zero instead of a
    // division by it.
    Time::SetScale(0);
    Step();
    EXPECT_EQ(Utils::GetAngularVelocity(Quat(), FromEuler(0, 90, 0)), kZero);
    EXPECT_EQ(Utils::GetSmallestRotationValue({270, -270, 540}), Vec3(-90, 90, 180));
}

TEST_F(SceneTest, TagSearchesGoByDepthOrByOrder) {
    Object& root = Spawn(R"({ "children": [{ "children": [{ "name": "Deep", "tag": "Menu" }] },
                                          { "name": "Shallow", "tag": "Menu", "active": false }] })");
    // Deep comes first in the tree, but Shallow is nearer the root and wins although it is
    // inactive. The search for several objects leaves inactive ones out.
    EXPECT_EQ(Utils::FindChildWithTag(root, Tags::Menu), &Find("Shallow"));
    EXPECT_THAT(Utils::FindObjectsWithTag(root, Tags::Menu), ElementsAre(&Find("Deep")));
    Utils::SetLayerRecursively(root, Layers::Ui());
    EXPECT_EQ(LayerName(Find("Deep").Layer()), "UI");
}

TEST_F(SceneTest, TheProjectHasEveryLayerThatCodeNames) {
    using namespace Layers;
    // A set drops duplicates, so a size of 17 means that no two names share a number. The check on
    // the smallest rules out zero and negative numbers.
    const std::set<int> numbers{Environment(), Fruit(),      FruitChunk(), FruitDead(),       Grabbable(),    Stash(),
                                Head(),        GameBounds(), Player(),     Projectile(),      SettingsMenu(), Ui(),
                                Water(),       HandLeft(),   HandRight(),  NetworkCollider(), FruitBounds()};
    EXPECT_EQ(numbers.size(), 17);
    EXPECT_GT(*numbers.begin(), 0);
}

TEST(Collections, ARingDropsItsOldestAndAShuffleDealsEachOnce) {
    CircularArray<char> ring(3);
    // Removing from an empty ring must do nothing and leave it usable. After four letters in three
    // places, a is gone.
    ring.RemoveFirst();
    for (const char letter : std::string("abcd")) ring.AddLast(letter);
    std::string walked;
    for (const char letter : ring) walked += letter;
    EXPECT_EQ(walked + ring.First() + ring.Last(), "bcdbd");

    ShuffledInfiniteList<int> deck({1, 2, 3});
    std::vector<int> dealt;
    for (const int card : deck.GetElements()) {
        dealt.push_back(card);
        // The sequence does not end by itself. Six cards make two full deals, and each must hold
        // all three values.
        if (dealt.size() == 6) break;
    }
    EXPECT_THAT(std::span(dealt).first(3), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(std::span(dealt).last(3), testing::UnorderedElementsAre(1, 2, 3));
}

TEST_F(SceneTest, RandomPicksAvoidTheStoredHistoryWhateverItHolds) {
    const auto define = [](const char* id, const char* list) {
        Content::Define(
            id, fmt::format(R"({{ "type": "NonRepeatingRandomLocalizedString", "m_referenceId": "{}", "m_list": {} }})",
                            id, list));
        return Content::Load<NonRepeatingRandomLocalizedString>(id);
    };
    // The history lies under "NRR_" plus the reference id. Blank, non-numeric, fractional and
    // out-of-range entries are dropped for this list of seven. The saved text keeps five indices,
    // oldest first, with the new pick's 5 at the end.
    Runtime::Prefs().SetString("NRR_tips", "5;0;;x;1;99;-2;2;3.5;3;4;");
    EXPECT_EQ(define("tips", R"(["a", "b", "c", "d", "e", "f", "g"])")->GetRandomValue().term, "f");
    EXPECT_EQ(Runtime::Prefs().GetString("NRR_tips"), "1;2;3;4;5;");

    const auto pair = define("pair", R"(["a", "b"])");
    std::string picks;
    // With two entries the last pick is barred, which leaves one choice each time.
    for (int i = 0; i < 4; ++i) picks += pair->GetRandomValue().term;
    EXPECT_EQ(picks, "abab");
    EXPECT_TRUE(define("none", "[]")->GetRandomValue().IsEmpty());
}

}  // namespace
}  // namespace orvex
