/*
 * Checks how items, lists and the components that depend on them react when something is unlocked,
 * seen or selected. The fixture defines three items and a list as JSON content before each test.
 * The tests then change the items or the player data and read the outcome from callbacks, a
 * Diary's text or which objects are active. Items are content looked up by id, so a component that
 * names "@a" and a test that calls Item("a") work on the same unlock state.
 */
#include "core/core_test_parts.h"
#include "core/events/world_events.h"
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_spawner.h"
#include "core/unlockables/unlockable_template.h"
#include "core/unlockables/unlockable_world_section.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"

namespace orvex {
namespace {

using Selection = UnlockableList::SelectionType;

class UnlockablesTest : public Platform::PlatformTest {
public:
    UnlockablesTest() {
        StartPlatform();
        // Each id gets two entries: a blade template and an unlockable that points at it. The
        // blade for "a" is stored as "blade_a" but its object is named "a", which lets a test tell
        // from the name which item was spawned.
        for (const char* id : {"a", "b", "c"}) {
            Content::Define(fmt::format("blade_{}", id),
                            fmt::format(R"({{ "name": "{}", "PooledObject": {{}}, "TestGrabbable": {{}} }})", id));
            Content::Define(
                id,
                fmt::format(R"({{ "type": "UnlockableTemplate", "m_id": "{0}", "m_template": "@blade_{0}" }})", id));
        }
        Content::Define("all", R"({ "type": "UnlockableList", "m_unlockables": ["@a", "@b", "@c"] })");
    }

    static Unlockable& Item(const char* id) { return *Content::Load<Unlockable>(id); }
    // Writes the choice to the inventory data only. A spawner that is already running keeps its
    // object until an equip event arrives or it is enabled again.
    static void Select(const char* id) {
        PlayerDataManager::Instance().Get<InventoryPlayerDataObject>().SetItemAsSelected(ItemType::Blade,
                                                                                         InventorySlot::LeftHand, id);
    }

    /// A section, "b", that tracks "a" and notes each of its calls.
    UnlockableWorldSectionUnlockable& StartSection() {
        std::string fields =
            R"("m_unlockable": "@b", "m_unlockableBeingTracked": "@a", "m_playerNeedsToSeeOpenSequence": true)";
        // Wires each event to the Diary on the same object, so "Unlocked" becomes m_onUnlocked,
        // which notes "Unlocked". The diary's text then shows which events fired and in what
        // order.
        for (const char* call :
             {"Unlocked", "Locked", "DisplayOpenStateImmediately", "ShowOpenSequence", "UnlockSequenceSkipped"}) {
            fields += fmt::format(R"(, "m_on{0}": [{{ "target": ".", "call": "Note", "with": ["{0}"] }}])", call);
        }
        auto& section = Spawn<UnlockableWorldSectionUnlockable>(
            fmt::format(R"({{ "Diary": {{}}, "UnlockableWorldSectionUnlockable": {{ {} }} }})", fields));
        // The section notes its first state only once it has started, so it needs a frame before a
        // test acts on it.
        Step();
        return section;
    }

    AnalyticsRecorder analytics;
};

TEST_F(UnlockablesTest, EachStepIsAnnouncedOnce) {
    // Drops what the setup recorded, so the count at the end covers this test alone.
    analytics.Take();
    std::string heard;
    Unlockable& item = Item("a");
    item.OnUnlock.Subscribe(&listener, [&] { heard += "u"; });
    item.OnUnlockSeen.Subscribe(&listener, [&] { heard += "s"; });
    // An item that is still locked cannot be marked as seen: the call returns false and raises
    // nothing.
    EXPECT_FALSE(item.SetUnlockSeen(SeenType::Seen));
    EXPECT_TRUE(item.Unlock());
    EXPECT_FALSE(item.Unlock());
    EXPECT_TRUE(item.SetUnlockSeen(SeenType::Seen));
    EXPECT_FALSE(item.SetUnlockSeen(SeenType::Seen));
    // A combined query needs both flags, and only Seen is set so far.
    EXPECT_FALSE(item.HasUnlockBeenSeen(SeenType::Seen | SeenType::Grabbed));

    item.m_analyticsEnabled = false;
    // Grabbed is new, so the event fires again and gives the second "s". With analytics off
    // nothing is recorded for it, and the total stays at two.
    EXPECT_TRUE(item.SetUnlockSeen(SeenType::Seen | SeenType::Grabbed));
    EXPECT_EQ(heard, "uss");
    EXPECT_EQ(analytics.Take().size(), 2);
    EXPECT_GT(item.GetUnlockData()->m_unlockTime, 0);
}

TEST_F(UnlockablesTest, AListPicksAmongItsUnlockedMembers) {
    UnlockableList& list = *Content::Load<UnlockableList>("all");
    EXPECT_FALSE(list.GetUnlocked(Selection::Random));
    Spawn(R"({ "DefaultUnlocks": { "m_unlockables": ["@c", "@a"] } })");
    // The component names c first, yet the default pick is a, which comes first in the list's own
    // order.
    EXPECT_EQ(list.GetUnlocked(Selection::Default), &Item("a"));
    EXPECT_EQ(list.GetUnlocked(Selection::Newest), &Item("c"));
    EXPECT_TRUE(list.GetUnlocked(Selection::Selected));
    // Blade b is selected but still locked, so the list offers nothing for that hand.
    Select("b");
    EXPECT_FALSE(list.GetUnlocked(Selection::Selected, ItemType::Blade, InventorySlot::LeftHand));
    // The list does hold an entry "b", but it is not itself a list, so the typed lookup gives
    // null.
    EXPECT_FALSE(list.Get<UnlockableList>("b"));

    int earned = 0;
    list.SubscribeToAllUnlocks(&listener, [&] { ++earned; });
    EXPECT_FALSE(list.IsUnlocked());
    // Items a and c are already unlocked, so only b changes and the subscriber hears one unlock,
    // not three.
    EXPECT_TRUE(list.Unlock());
    EXPECT_EQ(earned, 1);

    Faults faults;
    // The list now contains itself. The check has to end and report that as a single fault.
    list.m_unlockables.emplace_back(list);
    list.Check(faults);
    EXPECT_EQ(faults.size(), 1);
}

TEST_F(UnlockablesTest, ASpawnerFollowsWhatIsEquippedEvenWhileItIsOff) {
    // A list is an unlockable too, and unlocking it unlocks its members.
    Item("all").Unlock();
    Select("a");
    auto& rack =
        Spawn<UnlockableSpawner>(R"({ "UnlockableSpawner": { "m_unlockableList": "@all", "m_spawnEvent": "OnEnable",
        "m_selectionType": "Selected", "m_itemType": "Blade", "m_inventorySlot": "LeftHand" } })");
    // Looks the object up on each call, because the spawner replaces it when the selection
    // changes.
    const auto offered = [&] { return OwnerOf(*rack.SpawnedGrabbable()).Name(); };
    EXPECT_EQ(offered(), "a");

    Select("b");
    GameEventItemEquipped equipped;
    // The rack watches the left hand, so an event for the right hand leaves a in place although b
    // is already selected.
    equipped.Slot = InventorySlot::RightHand;
    equipped.Trigger();
    EXPECT_EQ(offered(), "a");
    equipped.Slot = InventorySlot::LeftHand;
    equipped.Trigger();
    EXPECT_EQ(offered(), "b");

    // No equip event is raised while the rack is off. It has to read the selection afresh when it
    // is enabled.
    rack.SetEnabled(false);
    Select("c");
    rack.SetEnabled(true);
    EXPECT_EQ(offered(), "c");
}

TEST_F(UnlockablesTest, ASectionsOpeningWaitsForThePlayerAndIsShownOnce) {
    UnlockableWorldSectionUnlockable& section = StartSection();
    Diary& diary = *section.GetComponent<Diary>();
    Item("a").Unlock();
    EXPECT_EQ(diary.Take(), "Locked Unlocked ");
    section.StartOpenSequenceIfPossible();
    // The repeated start and the skip after it add nothing: the diary gains one ShowOpenSequence.
    section.StartOpenSequenceIfPossible();
    section.SkipUnlockSequence();
    EXPECT_EQ(diary.Take(), "ShowOpenSequence ");
    // A second section for the same item finds the opening already shown, so it goes straight to
    // the open state without noting Locked.
    EXPECT_EQ(StartSection().GetComponent<Diary>()->text, "DisplayOpenStateImmediately ");
}

TEST_F(UnlockablesTest, SkippingASectionUnlocksItAsSeen) {
    UnlockableWorldSectionUnlockable& section = StartSection();
    // The tracked item a is still locked here. Skipping unlocks b regardless and marks it as seen.
    section.SkipUnlockSequence();
    EXPECT_EQ(section.GetComponent<Diary>()->text, "Locked UnlockSequenceSkipped ");
    EXPECT_TRUE(Item("b").HasUnlockBeenSeen(SeenType::Seen));
}

TEST_F(UnlockablesTest, DisplaysFollowUnlockingAndSeeing) {
    std::vector<Ref<Object>> displays;
    // The order fixes the digits below: "1100" means the first two displays are active. A locked
    // item counts as not yet seen, so both show at first.
    for (const char* type : {"WhileNotUnlocked", "WhileUnlockNotSeen", "WhenUnlocked", "WhenUnlockedSeen"}) {
        displays.emplace_back(Spawn(fmt::format(
            R"({{ "DisplayBasedOnUnlockable": {{ "m_unlockable": "@a", "m_displayType": "Display{}" }} }})", type)));
    }
    const auto shown = [&] {
        std::string states;
        for (const Ref<Object>& display : displays) states += display->IsActive() ? '1' : '0';
        return states;
    };
    Step();
    EXPECT_EQ(shown(), "1100");
    Item("a").Unlock();
    EXPECT_EQ(shown(), "0110");
    // Grabbed alone is enough for these displays to treat the unlock as seen.
    Item("a").SetUnlockSeen(SeenType::Grabbed);
    EXPECT_EQ(shown(), "0011");
}

TEST_F(UnlockablesTest, AnAreasDisplayIsHiddenIfTheAreaWasOpenWhenItStarted) {
    auto& areas = PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>();
    // Must come before the spawn, since the display compares against the state it finds at its
    // start.
    areas.UnlockArea(AreaType::Dojo);
    const Ref<Object> dojo = Spawn(R"({ "DisplayBasedOnMapAreaUnlockable": { "m_areaType": "Dojo" } })");
    const Ref<Object> garden = Spawn(R"({ "DisplayBasedOnMapAreaUnlockable": { "m_areaType": "ZenGarden" } })");
    Step();
    EXPECT_FALSE(dojo->IsActive());
    EXPECT_TRUE(garden->IsActive());
    areas.UnlockArea(AreaType::ZenGarden);
    Step();
    EXPECT_TRUE(garden->IsActive()) << "it looks only when it starts";
}

}  // namespace
}  // namespace orvex
