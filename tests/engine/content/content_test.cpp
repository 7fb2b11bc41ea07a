/*
 * Defines small types with described fields and operations, then loads JSON into them as objects,
 * templates, assets and scenes. The loading tests follow references through copies, overrides,
 * cycles and loads spread over frames. The content checks define faulty JSON and compare the
 * reported message, with its file, place and suggested name. Content::Define stands in for files
 * on disk, and has to come after the runtime starts and before the content is loaded.
 */
#include "engine/content/scene_loading.h"
#include "engine/reflection/flags.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Bell implements this beside Component, so that a Ref<IRinger> tests references to an interface
// rather than to a class.
class IRinger : public Interface {
public:
    virtual int Rings() const = 0;
};

// The metals other than None are single bits, so a list of names combines them: Iron and Gold give
// 1 + 64 = 65, which still fits in std::int8_t.
enum class Metal : std::int8_t { None = -1, Iron = 1, Tin = 2, Gold = 64 };

// The JSON may give a Span as an object with named fields or as a list in field order, so changing
// the order here would change what [2, 3, "Outside"] means.
struct Span {
    DECLARE_RECORD(Span);
    float m_from = 0;
    float m_to = 1;
    Ref<Object> m_marker;
};
DESCRIBE_TYPE(Span) {
    FIELD(m_from);
    FIELD(m_to);
    FIELD(m_marker);
}

class Rope : public Described {
    DECLARE_TYPE(Rope, Described);

public:
    Color m_tint;
};
DESCRIBE_TYPE(Rope) { FIELD(m_tint); }

// Adds no field. It is there so that a pointer to Rope can hold a derived type, which a copy must
// keep.
class Chain : public Rope {
    DECLARE_TYPE(Chain, Rope);
};
DESCRIBE_TYPE(Chain) {}

class Tune : public Asset {
    DECLARE_TYPE(Tune, Asset);

public:
    Ref<Tune> m_next;
    Ref<Tune> m_descant;
    Ref<Object> m_played;
    int m_notes = 0;
    // Not described below, so JSON cannot set it. It stays -1 until the hook runs, and then holds
    // the notes that the next tune had at that moment, or 0 without a next tune. A hook that ran
    // before the next tune was filled in would leave the wrong number.
    int nextNotesAtLoad = -1;

    void OnLoad() override { nextNotesAtLoad = m_next ? m_next->m_notes : 0; }
    // Adds a fault in its own words, which the content check reports after the file name.
    void Check(Faults& faults) const override {
        if (m_notes < 0) faults.emplace_back("too few notes");
    }
};
DESCRIBE_TYPE(Tune) {
    FIELD(m_next);
    FIELD(m_descant);
    FIELD(m_played);
    FIELD(m_notes);
}

class Bell : public Component, public IRinger {
    DECLARE_TYPE(Bell, Component, IRinger);

public:
    int Rings() const override { return m_rings; }
    void Ring(int times) { m_rings += times; }
    // Takes an enumerator and an object, so that an event with arguments written in JSON has to
    // convert both.
    void Cast(Metal metal, Object& mould) {
        m_metal = metal;
        m_span.m_marker = mould;
    }

    int m_rings = 0;
    Metal m_metal = Metal::None;
    Span m_span;
    std::vector<Span> m_spans;
    std::map<Metal, Curve> m_decay;
    std::unique_ptr<Rope> m_rope;
    Ref<IRinger> m_partner;
    Ref<Tune> m_tune;
    EventList<int> m_onStruck;
};
DESCRIBE_TYPE(Bell) {
    FIELD(m_rings);
    FIELD(m_metal);
    FIELD(m_span);
    FIELD(m_spans);
    FIELD(m_decay);
    FIELD(m_rope);
    FIELD(m_partner);
    FIELD(m_tune);
    FIELD(m_onStruck);
    OPERATION(Ring);
    OPERATION(Cast);
}

class Clapper : public Component {
    DECLARE_TYPE(Clapper, Component);
    Ref<Bell> m_bell;
};
// Makes a Clapper without a bell a fault of the content, which the table of faults below relies
// on.
DESCRIBE_TYPE(Clapper) { FIELD(m_bell).Required(); }

using Loading = SceneTest;

TEST_F(Loading, CopyKeepsEveryKindOfFieldAndRemapsOnlyInnerReferences) {
    // Small is inside Tower and Outside is not, which decides how a copy treats each reference.
    // The same name "Small" has to give an object in m_marker but a component in m_partner.
    LoadObjects(
        R"([{ "name": "Outside" }, { "name": "Tower", "children": [{ "name": "Small", "Bell": { "m_rings": 5 } }], "Bell": {
        "m_metal": ["Iron", "Gold"], "m_span": [2, 3, "Outside"], "m_spans": [{ "m_marker": "Small" }],
        "m_decay": { "Tin": { "linear": [[2, 0], [0, 1]] } }, "m_rope": { "type": "Chain", "m_tint": "#ff0000" },
        "m_partner": "Small", "m_tune": { "m_notes": 3 },
        "m_onStruck": [{ "target": "Small", "call": "Ring" }, { "target": "Small:Bell", "call": "Cast", "with": ["Tin", "."] }] } }])");
    Bell& original = Find<Bell>("Tower");
    Bell& copy = Instantiate(original);
    const Ref<Bell> small = copy.Owner().Child(0).GetComponent<Bell>();

    EXPECT_EQ(Bits(copy.m_metal), 65);
    // The copy still points to the one Outside, but its reference to Small has moved to its own
    // child.
    EXPECT_EQ(copy.m_span.m_marker, &Find("Outside"));
    EXPECT_EQ(copy.m_spans.at(0).m_marker, &small->Owner());
    // The keys are listed backwards: 0 at time 2 and 1 at time 0. Once sorted, the line has fallen
    // by a quarter at 0.5, to 0.75.
    EXPECT_FLOAT_EQ(copy.m_decay.at(Metal::Tin).Evaluate(0.5f), 0.75f);
    EXPECT_EQ(copy.m_rope->GetType().Name(), "Chain");
    EXPECT_EQ(*static_cast<float*>(FindFieldByPath(copy, "m_rope.m_tint.g").address), 0);
    // There is only one span, so a path with index 1 must find nothing rather than read past the
    // end.
    EXPECT_FALSE(FindFieldByPath(copy, "m_spans.1.m_to"));
    EXPECT_EQ(copy.m_tune, original.m_tune);

    // The first call names no arguments, so Ring gets the raised value: 5 + 2 = 7 on the copy's
    // Small. The original's Small keeps 5, which shows that the target moved too.
    copy.m_onStruck.Raise(2);
    EXPECT_EQ(copy.m_partner->Rings(), 7);
    EXPECT_EQ(original.m_partner->Rings(), 5);
    EXPECT_EQ(EnumName(small->m_metal), "Tin");
    // "." in the arguments means the object that holds the event, here the copied Tower, and not
    // the target of the call.
    EXPECT_EQ(small->m_span.m_marker, &copy.Owner());
}

TEST_F(Loading, FromOverridesComponentsAndNestedChildren) {
    // The base has a bell at its root and one two levels down, so an override must reach both
    // without replacing what it does not name.
    Content::Define("t/base", R"({ "Bell": { "m_rings": 1, "m_span": { "m_from": 5 } }, "children": [
        { "name": "Arm", "children": [{ "name": "Tip", "Bell": {} }, { "name": "Spare" }] }, { "name": "Gone" }] })");
    Object& root = Spawn(R"({ "from": "@t/base", "Bell": { "m_span": { "m_to": 9 } }, "Tip:Bell": { "m_rings": 4 },
        "children": [{ "name": "Gone", "remove": true }, { "name": "Arm/Spare", "active": false }, { "from": "@t/base" }] })");
    const Ref<Bell> bell = root.GetComponent<Bell>();
    // Overrides merge field by field: m_to becomes 9 while m_from keeps the base's 5, although
    // both are in the same m_span.
    EXPECT_EQ(std::tuple(bell->m_rings, bell->m_span.m_from, bell->m_span.m_to), std::tuple(1, 5, 9));
    EXPECT_EQ(root.Find("Arm/Tip")->GetComponent<Bell>()->m_rings, 4);
    EXPECT_FALSE(root.Find("Arm/Spare")->IsActive());
    // Arm stays, Gone is removed and the nested base is added. That last one has no name in the
    // JSON and takes it from its path.
    EXPECT_EQ(root.ChildCount(), 2);
    // The override of Tip belongs to the outer base alone, so the Tip of the nested one keeps 0.
    EXPECT_EQ(root.Find("base/Arm/Tip")->GetComponent<Bell>()->m_rings, 0);
    // Spawning copies the template, whose own components must stay uncreated.
    EXPECT_FALSE(Content::Load<Bell>("t/base#Tip")->IsCreated());
}

TEST_F(Loading, AssetsAndTemplatesMayFormCyclesAndAreWholeWhenTheirHookRuns) {
    Content::Define("resources/Tune",
                    R"({ "type": "Tune", "m_next": "@t/more#b", "m_played": "@t/bell", "m_notes": 1 })");
    // b takes m_next from a, in the same file, and so points back to the first tune, closing the
    // cycle.
    Content::Define(
        "t/more",
        R"({ "assets": { "a": { "type": "Tune", "m_next": "@resources/Tune" }, "b": { "from": "@#a", "m_notes": 2 } } })");
    Content::Define("t/bell", R"({ "Bell": { "m_tune": "@resources/Tune" } })");
    const Ref<Tune> tune = Content::LoadResource<Tune>();
    EXPECT_EQ(tune->m_next->m_next, tune);
    EXPECT_EQ(tune->m_played->GetComponent<Bell>()->m_tune, tune);
    EXPECT_EQ(tune->m_next->Name(), "b");
    // Each hook saw the other tune's notes, 2 and 1. In a cycle that works only if both are filled
    // in before either hook runs.
    EXPECT_THAT((std::array{tune->nextNotesAtLoad, tune->m_next->nextNotesAtLoad}), ElementsAre(2, 1));
}

TEST_F(Loading, WhatASceneBringsInIsReadInItsSharesAndIsWholeForAnyoneElse) {
    // A chain of ten tunes, each playing a template of 400 bells, which one bell of the tower names.
    const auto define = [] {
        // Tune i has i + 1 notes and plays choir i, whose bells all hold i, so a mixed-up or
        // half-read file shows as a wrong number.
        for (int i = 0; i < 10; ++i) {
            std::string bells;
            for (int b = 0; b < 400; ++b)
                bells += fmt::format(R"({}{{ "name": "B{}", "Bell": {{ "m_rings": {} }} }})", b ? "," : "", b, i);
            Content::Define(fmt::format("t/choir{}", i), fmt::format(R"({{ "children": [{}] }})", bells));
            const std::string next = i < 9 ? fmt::format(R"(, "m_next": "@resources/tune{}")", i + 1) : "";
            Content::Define(
                fmt::format("resources/tune{}", i),
                fmt::format(R"({{ "type": "Tune", "m_notes": {}, "m_played": "@t/choir{}"{} }})", i + 1, i, next));
        }
        Content::Define("scenes/tower",
                        R"({ "objects": [{ "name": "Tower", "Bell": { "m_tune": "@resources/tune0" } }] })");
        Content::Define("scenes/hut", R"({ "objects": [{ "name": "Hut", "Bell": {} }] })");
    };
    // Every tune of the chain, each whole when its hook ran, and each template's every bell.
    const auto expectWhole = [](const Ref<Tune>& first) {
        // A failed ASSERT leaves only this lambda, and the test goes on after it.
        int count = 0;
        for (Ref<Tune> tune = first; tune; tune = tune->m_next, ++count) {
            ASSERT_EQ(tune->m_notes, count + 1);
            EXPECT_EQ(tune->nextNotesAtLoad, tune->m_next ? count + 2 : 0);
            ASSERT_EQ(tune->m_played->ChildCount(), 400);
            for (const Object* bell : tune->m_played->Children()) ASSERT_EQ(bell->GetComponent<Bell>()->m_rings, count);
        }
        EXPECT_EQ(count, 10);
    };
    const auto framesToLoad = [&](std::string name) {
        const SceneOperation load = LoadSceneAsync(std::move(name));
        int frames = 0;
        // Gives up after 100 frames, so that a load that never ends fails the test instead of
        // hanging it.
        for (; !load.IsDone() && frames < 100; ++frames) Step();
        return frames;
    };

    define();
    // The hut needs almost no content, so its count is what any scene takes. The tower's bells
    // alone fill five frames, which leaves some slack in the bound of three more.
    const int hut = framesToLoad("hut");
    // 4,000 bells and twenty files, of which a frame reads 800 and 8.
    EXPECT_GE(framesToLoad("tower"), hut + 3);
    expectWhole(Find<Bell>("Tower").m_tune);

    // The second part starts over with a new runtime, so that the tower's content has to be read
    // again.
    StartRuntime();
    define();
    const SceneOperation load = LoadSceneAsync("tower");
    // Stops in the middle of the load, with part of the chain still to be read.
    ASSERT_TRUE(StepUntil([&] { return load.Progress() >= 0.5f; }));
    Step();
    // What the scene did not bring in comes whole by itself, and leaves the scene's reading to its shares.
    Content::Define("resources/solo", R"({ "type": "Tune", "m_notes": 7, "m_played": "@t/solo" })");
    Content::Define("t/solo", R"({ "Bell": { "m_rings": 2 } })");
    const Ref<Tune> solo = Content::Load<Tune>("resources/solo");
    EXPECT_EQ(solo->nextNotesAtLoad, 0);
    EXPECT_EQ(solo->m_played->GetComponent<Bell>()->m_rings, 2);
    Step();
    // If loading solo had also finished what the scene was waiting for, the progress would be
    // further along by now.
    EXPECT_LT(load.Progress(), 0.8f);
    ASSERT_FALSE(load.IsDone());
    // Asking for a tune that the scene is still reading must complete the whole chain behind it at
    // once, not hand out a partly filled one.
    expectWhole(Content::Load<Tune>("resources/tune0"));
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    // The scene must end up with the same tune that was handed out early, not a second one.
    EXPECT_EQ(Find<Bell>("Tower").m_tune, Content::Load<Tune>("resources/tune0"));
}

TEST(ContentCheck, NamesTheFileThePlaceAndTheNearestName) {
    // Pairs the JSON of a file named bad with a part of the message it must cause. A reference to
    // "@bad" therefore points back to the file itself, which is how the cycles arise.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "Bell": )", "bad.json: line 1"},
        {R"([1])", "not an object"},
        {R"({ "Bel": {} })", R"(bad.json: bad:Bel: unknown type "Bel"; did you mean "Bell"?)"},
        {R"({ "components": [3] })", "expected an object"},
        {R"({ "postion": [0, 0, 0] })", R"(did you mean "position"?)"},
        {R"({ "layer": "Defalt" })", R"(did you mean "Default"?)"},
        {R"({ "children": [{ "name": "A", "Bell": { "m_spans": [{ "m_too": 1 }] } }] })",
         R"(bad/A:Bell.m_spans[0].m_too: unknown field of Span; did you mean "m_to"?)"},
        {R"({ "Bell": { "m_metal": "Irn" } })", R"(unknown enumerator "Irn"; did you mean "Iron"?)"},
        {R"({ "Bell": { "m_metal": -2 } })", "m_metal: unknown enumerator -2"},
        {R"({ "Bell": { "m_rings": 1e3 } })", "expected a whole number"},
        {R"({ "Bell": { "m_rings": 3000000000 } })", "out of range"},
        {R"({ "Bell": { "m_onStruck": [{ "call": "Rng" }] } })", R"(did you mean "Ring"?)"},
        {R"({ "Bell": { "m_partner": "Nobody" } })", R"(there is no object "Nobody")"},
        {R"({ "Bell": { "m_tune": "@../bad" } })", "there is no file"},
        {R"({ "Bell": { "m_tune": "@bad" } })", "has no Tune"},
        {R"({ "Clapper": {} })", "the required field m_bell is missing"},
        {R"({ "children": [{ "from": "@bad" }] })", "cycle"},
        {R"({ "type": "Tune", "m_next": { "from": "@bad" }, "m_descant": { "from": "@bad" } })", "cycle"},
        {R"({ "type": "Tune", "m_notes": -1 })", "bad.json: too few notes"},
        {R"({ "objects": [{ "Nobody:Bell": {} }] })", "there is no descendant"},
    };
    for (const auto& [json, fault] : cases) {
        SCOPED_TRACE(json);
        // A new runtime for each case keeps the definition of bad from one case out of the next.
        const Runtime runtime({});
        const ExpectedErrors errors{fault, ""};
        Content::Define("bad", json);
        // One mistake may be reported as more than one fault, so the number is left open.
        EXPECT_GT(CheckContent(), 0);
    }
}

TEST(ContentCheck, NamesTheFileWhoseFromsWouldMakeTooManyObjects) {
    const Runtime runtime({});
    // Each file holds ten of the next: the first would make ten thousand million objects.
    for (int level = 0; level < 10; ++level) {
        const std::string child = fmt::format(R"({{ "from": "@bomb{}" }})", level + 1);
        // Starts with one child and adds nine. The last level is a single empty object, which ends
        // the chain.
        std::string children = child;
        for (int i = 1; i < 10; ++i) children += ", " + child;
        Content::Define(fmt::format("bomb{}", level),
                        level == 9 ? "{}" : fmt::format(R"({{ "children": [{}] }})", children));
    }
    // Counted from the end, bomb9 makes 1 object, bomb8 makes 11, and so on to 11,111 for bomb5.
    // Ten of those and a root are 111,111, so bomb4 is the first over the limit. Only that file is
    // at fault, not the four that build on it.
    const ExpectedErrors errors{"bomb4.json: @bomb5.from: makes more than 100000 objects"};
    EXPECT_EQ(CheckContent(), 1);
    EXPECT_EQ(Content::Load<Object>("bomb5")->Children().size(), 10u);
    EXPECT_EQ(Content::Load<Object>("bomb3")->Children().size(), 10u) << "the file that names it is whole";
}

}  // namespace
}  // namespace engine
