/*
 * Drives the pad's panels through simulated pokes and drags, then checks what they show and what
 * they change in missions, items, areas and currency. The panel cases share PadPanelsTest, which
 * starts with the apprentice mission active; a case usually sets up some game state, opens a panel
 * with Show, acts on it and reads the result back by object name, so renaming an object in the
 * pad's content breaks the lookup. The recycled scroll list is tested apart from the pad, in a
 * small scene where NumberedRow writes into its own name which entry it shows.
 */
#include "core/events/gameplay_events.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/content/content.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/collider.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/items/item_manager.h"
#include "platform/network_manager.h"
#include "progression/currency/currency_config.h"
#include "progression/missions/mission_incremental.h"
#include "support/game/pad_test.h"
#include "ui/pad/device/pad_reach.h"
#include "ui/pad/missions/mission_display_manager.h"
#include "ui/pad/missions/mission_list_entries.h"
#include "ui/pad/missions/reward_displays.h"
#include "ui/pad/panels/pad_optimized_scroll_list.h"
#include "ui/pad/panels/pad_pullout.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

using testing::ElementsAre;

class PadPanelsTest : public PadTest {
public:
    PadPanelsTest() { MissionNamed("apprentice").SetActive(true); }

    // The cases rely on repeated loads giving the same object: a mission completed through one
    // call must be the one the panel displays.
    static Mission& MissionNamed(std::string_view name) {
        return *Content::Load<Mission>(fmt::format("progression/missions#{}", name));
    }
    static UnlockableTemplate& Item(std::string_view id) {
        return *Content::Load<UnlockableTemplate>(fmt::format("items/{}", id));
    }
    static MissionDisplayManager& List() { return *Screen().m_missionDisplayManager; }
    // The index counts from 0 within the first group; rows of later groups are not reached by it.
    static Object& Row(int index) { return List().MissionGroups().front()->MissionButtons().at(index)->Owner(); }
    static bool IsOpen(std::string_view drawer) { return Find<PadPullout>(drawer).IsOpen(); }
    static bool IsDrawn(std::string_view panel) {
        return Find(panel).Find("Display")->GetComponent<Canvas>()->IsEnabled();
    }
    static bool HasBadge(std::string_view button) {
        return Find(button).Find("Badge")->GetComponent<Image>()->IsEnabled();
    }
};

TEST_F(PadPanelsTest, TheDrawersTakeTurnsAndAHiddenPanelTakesNoPokes) {
    // The flag says which drawer must be out. The order back, front, back makes the drawers change
    // places between panels, so one that failed to close would fail the next check.
    for (const auto& [panel, back] :
         {std::pair(PanelType::Map, true), {PanelType::Armory, false}, {PanelType::Settings, true}}) {
        Show(panel);
        EXPECT_EQ(IsOpen("BackDrawer"), back);
        EXPECT_EQ(IsOpen("FrontDrawer"), !back);
    }
    EXPECT_TRUE(IsDrawn("SettingsPanel"));
    EXPECT_FALSE(IsDrawn("MapPanel") || IsDrawn("ArmoryPanel") || IsDrawn("MainPanel"));

    // The main panel uses neither drawer. The slider and the tab tried next are on panels now
    // hidden, so the volume must stay at 0 and the skin colours closed.
    Show(PanelType::Main);
    EXPECT_FALSE(IsOpen("BackDrawer") || IsOpen("FrontDrawer"));
    Drag(Control("Music/Control"), {-0.03F, 0});
    EXPECT_EQ(Settings().MusicVolume(), 0);
    Poke("SkinTab");
    EXPECT_FALSE(Control("SkinColours").IsActive());
}

TEST_F(PadPanelsTest, ItsHintNamesTheControlsOfTheDeviceInUse) {
    Show(PanelType::Main);
    EXPECT_EQ(TextOf("MainPanel/Display/Hint"),
              "With your free hand, touch a button.\nPress the menu button to put the pad away.");
    headset->Device().name = "Desktop";
    Step();
    Localisation::LocalizeAll();
    EXPECT_EQ(TextOf("MainPanel/Display/Hint"), "Click a button.\nPress P to put the pad away.");
}

TEST_F(PadPanelsTest, NewsPulsesThreeTimesAndGoesWhenItsPanelIsSeen) {
    AreaManager::Instance->UnlockArea(AreaType::DojoInterior);
    // Checked before Zen is unlocked, because the dojo's interior must raise no notification of
    // its own while Zen does.
    EXPECT_FALSE(Screen().NotificationsActive());
    AreaManager::Instance->UnlockArea(AreaType::Zen);
    Item("blade_jade").Unlock();
    EXPECT_TRUE(HasBadge("MapButton") && HasBadge("ArmoryButton"));

    int pulses = 0;
    // A round waits for the vibration to start and then to stop, or one long pulse would be
    // counted several times. The loop ends when no new pulse starts within the limit of 3.
    for (; StepUntil([] { return Vibration(kLeftHand) > 0; }, 3); ++pulses) {
        ASSERT_TRUE(StepUntil([] { return Vibration(kLeftHand) == 0; }, 1));
        // Rounds run with pulses at 0, 1 and 2; a fourth pulse arrives with pulses at 3 and fails
        // here, so endless pulsing cannot hang the test.
        ASSERT_LT(pulses, 3);
    }
    EXPECT_EQ(pulses, 3);

    Show(PanelType::Armory);
    EXPECT_TRUE(HasBadge("MapButton") && !HasBadge("ArmoryButton"));
}

TEST_F(PadPanelsTest, TheMissionPanelOpensOnAWaitingRewardAndClaimsIt) {
    MissionNamed("visit_shop").Complete();
    MissionNamed("explorer").Complete();
    MissionNamed("archer").Complete();  // Of a group that is still locked.
    Show(PanelType::Mission);
    // Three missions are complete, but the one in the locked group gives no notification.
    EXPECT_EQ(Screen().NotificationCount(PanelType::Mission), 2);
    EXPECT_EQ(TextOf("MissionView/Name"), "Just Looking");
    // The percentage does count the locked group's mission: 300 / total is 100 * 3 / total, so a
    // total of 40 would give 7.5 before rounding. std::stoi reads the leading digits and ignores
    // what follows them.
    EXPECT_EQ(std::stoi(TextOf("Percent")),
              RoundToInt(300.0F / static_cast<float>(MissionManager::Instance->TotalMissionCount())));

    Poke("MissionView/Claim");
    // Compares the whole balance with one reward, which holds only if the player starts with
    // nothing.
    EXPECT_EQ(Content::Load<CurrencyConfig>("progression/currency")->GetBalance(),
              MissionNamed("visit_shop").m_reward.m_amount);
    EXPECT_EQ(Screen().NotificationCount(PanelType::Mission), 1);
    EXPECT_TRUE(Control("MissionView/Claimed").IsActive() && Row(2).Find("Done")->IsActive());
    EXPECT_FALSE(Control("MissionView/Claim").IsActive());
    StepSeconds(0.6F);
    EXPECT_FLOAT_EQ(Control("ApprenticeUI/Progress/ProgressBar/Bar").GetComponent<Image>()->FillAmount(), 1.0F / 6);
}

TEST_F(PadPanelsTest, ALockedGroupShowsItselfButStaysFolded) {
    Show(PanelType::Mission);
    MissionGroupUI& locked = *List().MissionGroups().at(1);
    Poke(locked.Owner());
    // Poking the header displays the group itself as the current mission, although its rows stay
    // folded away.
    EXPECT_EQ(List().CurrentDisplayedMission(), &locked.Group());
    EXPECT_TRUE(Control("GroupView/Description").IsActive());
    EXPECT_FALSE(locked.MissionGroupContent().IsActive());

    // Its name stands in the middle of the row, where the other rows have theirs; once active, above its bar.
    const auto nameHeight = [&locked] {
        const Object& name = *locked.Owner().Find("Name");
        // A rectangle's centre is relative to its own origin, so the name's position is added to
        // bring it into the row's space. A name at y 8 with centre 2 in a row centred on 0 gives
        // 10.
        return name.LocalPosition().y + name.GetComponent<RectTransform>()->LocalRect().Center().y -
               locked.GetComponent<RectTransform>()->LocalRect().Center().y;
    };
    EXPECT_NEAR(nameHeight(), 0, 0.5F);

    // The open panel must react to the activation itself: the content and description are checked
    // with no frame between, while the name's height is read after one.
    locked.Group().SetActive(true);
    EXPECT_TRUE(locked.MissionGroupContent().IsActive());
    EXPECT_FALSE(Control("GroupView/Description").IsActive());
    Step();
    EXPECT_GT(nameHeight(), 5);
}

TEST_F(PadPanelsTest, AWeaponRewardIsASilhouetteUntilItsMissionIsActive) {
    Mission& mission = MissionNamed("first_purchase");
    // The reward is set before the mission is displayed, so that the view contains a
    // RewardDisplayWeapon to look up.
    mission.m_reward.m_giveUnlock = true;
    mission.m_reward.m_unlockable = Item("blade_jade");
    Show(PanelType::Mission);
    List().DisplayMission(nullptr, mission, false);
    const Object& view = Control("MissionView").GetComponentInChildren<RewardDisplayWeapon>()->Owner();
    const Image& picture = *view.Find("Icon")->GetComponent<Image>();
    const TextGraphic& name = *view.Find("Name")->GetComponent<TextGraphic>();
    EXPECT_EQ(picture.GetColor(), (Color{0, 0, 0, 1}));
    EXPECT_FALSE(name.IsEnabled());

    // The picture and name were looked up before this, so the existing view has to be updated in
    // place; building a new one would leave these references behind.
    mission.SetActive(true);
    EXPECT_EQ(picture.GetColor(), kWhite);
    EXPECT_TRUE(name.IsEnabled());
    EXPECT_EQ(name.Text(), Item("blade_jade").DisplayName().Text());
}

TEST_F(PadPanelsTest, AChainShowsItsNextStepOnceOneIsClaimed) {
    // The cast's result is dereferenced at once, so the harvest mission has to be a
    // MissionIncremental.
    auto& chain = *Cast<MissionIncremental>(&MissionNamed("harvest"));
    MissionNamed("gardener").SetActive(true);
    const auto slice = [](float count) {
        for (int sliced = 0; sliced < static_cast<int>(count); ++sliced) GameEventFruitSliced().Trigger();
    };
    // Fills the first step exactly, so its reward is already waiting when the panel opens and the
    // panel picks the chain to display.
    slice(chain.GetCompletionMaxValue());
    Show(PanelType::Mission);
    ASSERT_EQ(List().CurrentDisplayedMission(), &chain);
    const std::string firstReward = TextOf("MissionView/Reward/CurrencyReward");

    Poke("MissionView/Claim");
    // Three slices must not finish the next step, since no claim may be offered yet. The count is
    // compared with values asked of the chain after the claim, when its maximum may have moved.
    slice(3);
    EXPECT_NE(TextOf("MissionView/Reward/CurrencyReward"), firstReward);
    EXPECT_FALSE(Control("MissionView/Claim").IsActive());
    EXPECT_EQ(TextOf("Count"), fmt::format("{}/{}", chain.GetCompletionCurrentValue(), chain.GetCompletionMaxValue()));
}

TEST_F(PadPanelsTest, AListEntryClicksOnlyOnAShortStraightPoke) {
    Show(PanelType::Mission);
    Poke("ApprenticeUI");
    const Ref<Mission> group = List().CurrentDisplayedMission();
    // Hovers, pushes in, waits, leaves and ends at hover depth over the leaving point. A leaveTo
    // at poke depth slides sideways while still pressed; one at hover depth lifts straight off.
    const auto pressThen = [&](float seconds, Vec3 leaveTo) {
        MoveFingertip(Row(1), {0, 0, kPadHoverDepth}, 0);
        MoveFingertip(Row(1), {0, 0, kPadPokeDepth});
        StepSeconds(seconds);
        MoveFingertip(Row(1), leaveTo);
        MoveFingertip(Row(1), {Vec2(leaveTo), kPadHoverDepth});
    };
    pressThen(1.1F, {0, 0, kPadHoverDepth});
    EXPECT_EQ(List().CurrentDisplayedMission(), group) << "too long";
    pressThen(0, {-0.12F, 0, kPadPokeDepth});
    EXPECT_EQ(List().CurrentDisplayedMission(), group) << "slid out";

    const ScrollRect& scroll = Find<ScrollRect>("MissionList");
    const Object& last = List().MissionGroups().back()->Owner();
    // The last group starts outside the visible part of the list, and its collider is off there so
    // it cannot be poked; scrolling down turns it on.
    EXPECT_FALSE(last.GetComponent<Collider>()->IsEnabled());
    // A drag this small counts as a click, which also proves that the row reacts at all after the
    // two rejected presses. Position 1 is the top of the list.
    Drag(Row(1), {0, 0.004F});
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1) << "within the dead zone";
    EXPECT_EQ(TextOf("MissionView/Name"), "Three at a Stroke");
    // Starts on another row than the one displayed, so a click slipping through would change the
    // name.
    Drag(Row(3), {0, 0.09F});
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.3F);
    EXPECT_EQ(TextOf("MissionView/Name"), "Three at a Stroke") << "a drag is no click";
    EXPECT_TRUE(last.GetComponent<Collider>()->IsEnabled());
}

TEST_F(PadPanelsTest, TheArmoryListsWhatIsOwnedFirstAndEquipsIt) {
    Item("blade_jade").Unlock();
    // The pad is spawned after the unlock, so the shelf is built with the jade blade already
    // owned.
    SpawnRigWithPad();
    StepSeconds(2);
    Show(PanelType::Armory);
    const Object& shelf = Control("BladesList/Viewport/Shelf");
    EXPECT_EQ(shelf.Child(1).Name(), "blade_jade");
    EXPECT_TRUE(Control("blade_jade/New").IsActive());
    EXPECT_FALSE(Control("blade_reed/New").IsActive() || Control("blade_ember/Slots").IsActive());
    // A locked one says what opens it: the stall's price, or the item's own hint.
    EXPECT_EQ(TextOf("blade_ember/Hint"), "At the dojo's stall for 100 Starfruit");
    EXPECT_EQ(TextOf("blade_sunstone/Hint"), "Pull it from the stone in the bamboo");
    EXPECT_FALSE(Control("blade_jade/Hint").IsActive() || Control("blade_reed/Hint").IsActive());

    Poke("blade_jade/Slots/LeftHand");
    EXPECT_EQ(ItemManager::Instance()->GetUnlockableTemplateSelected(ItemType::Blade, InventorySlot::LeftHand),
              &Item("blade_jade"));
    EXPECT_FALSE(Control("blade_jade/New").IsActive());
    // Jade takes the left hand alone. The reed blade keeps its rim until the sunstone blade takes
    // the right hand below.
    EXPECT_TRUE(Control("blade_jade/Rim").IsActive() && Control("blade_reed/Rim").IsActive());

    Item("blade_sunstone").Unlock();
    EXPECT_FALSE(Control("blade_sunstone/Hint").IsActive());
    Drag(Control("blade_ember"), {-0.13F, 0});
    Poke("blade_sunstone/Slots/RightHand");
    EXPECT_FALSE(Control("blade_reed/Rim").IsActive());

    Poke("BowsTab");
    StepSeconds(0.5F);
    EXPECT_EQ(TextOf("bow_willow/Slots/LeftHand/Label"), "Left hand");
    EXPECT_TRUE(Control("bow_willow/Name").IsActive());
}

TEST_F(PadPanelsTest, TheMapOffersOnlyOtherUnlockedAreas) {
    AreaManager::Instance->EnterArea(AreaType::Dojo);
    AreaManager::Instance->EnterArea(AreaType::Zen);
    AreaManager::Instance->EnterArea(AreaType::DojoInterior);
    Show(PanelType::Map);
    // The interior was entered last, yet it is the dojo's place that is marked: both areas share
    // one place on the map.
    EXPECT_TRUE(Control("DojoPlace/Here").IsActive());
    // A place not yet visited bears a lock, and the map says what opens it.
    EXPECT_TRUE(Control("ArcadePlace/Lock").IsActive() && Control("LockedCaption").IsActive());
    EXPECT_FALSE(Control("ZenPlace/Lock").IsActive() || Control("DojoPlace/Lock").IsActive());
    // Neither the place the player is in nor a locked one may offer travel.
    for (const char* place : {"DojoPlace", "ArcadePlace"}) {
        Poke(place);
        EXPECT_FALSE(Control("Travel").IsActive()) << place;
    }
    Poke("ZenPlace");
    EXPECT_TRUE(Control("Travel").IsActive());
    EXPECT_LT(Distance(Control("Travel").Position(), Control("ZenPlace").Position()), 0.001F);
    AreaManager::Instance->EnterArea(AreaType::Zen);
    EXPECT_FALSE(Control("Travel").IsActive() || Control("DojoPlace/Here").IsActive());

    for (const AreaType area :
         {AreaType::BambooGarden, AreaType::Arcade, AreaType::BladesArea, AreaType::ArcheryArea,
          AreaType::ArcheryInfinite, AreaType::ArcheryInfinitePerfectForm, AreaType::ArcheryInfiniteChaos})
        AreaManager::Instance->EnterArea(area);
    Step();
    EXPECT_FALSE(Control("ArcadePlace/Lock").IsActive());
    EXPECT_FALSE(Control("LockedCaption").IsActive());
}

TEST_F(PadPanelsTest, AMissingPortraitIsWaitedForOnlyWhileThePadExists) {
    const Systems::NetworkManager& network = *Systems::NetworkManager::Instance;
    EXPECT_EQ(TextOf("UserName"), Platform::ProviderBase::Instance->UserName);
    EXPECT_EQ(network.CheckFrequency(), network.DefaultOfflineFrequencyCheck());
    Rig().DestroyImmediate();
    // The raised value is expected straight after the rig is destroyed, with no frame run in
    // between.
    EXPECT_GT(network.CheckFrequency(), network.DefaultOfflineFrequencyCheck());
}

/// Names itself after the entry it stands for.
class NumberedRow : public PadOptimizedScrollListItem {
    DECLARE_TYPE(NumberedRow, PadOptimizedScrollListItem);

public:
    // Kept from the first call on, so a name such as "Row 48 of 0" tells that the view made for
    // entry 0 now stands for entry 48.
    void DoOptimizedInit(int index) override { m_firstIndex = index; }
    void UpdateContent() override {
        const int index = GetComponentInParent<PadOptimizedScrollList>()->IndexOf(Owner());
        Owner().SetName(fmt::format("Row {} of {}", index, m_firstIndex));
    }

private:
    int m_firstIndex = -1;
};

DESCRIBE_TYPE(NumberedRow) {}

class RecycledListTest : public SceneTest {
public:
    PadOptimizedScrollList& Fill(int count) {
        auto& list = Spawn<PadOptimizedScrollList>(R"({
            "name": "List", "RectTransform": { "m_size": [100, 100] },
            "PadOptimizedScrollList": { "Container": "Rows", "Mask": ".", "Direction": "VERTICAL", "Spacing": 5, "Optimize": true },
            "children": [{ "name": "Rows", "RectTransform": {} },
                         { "name": "Row", "RectTransform": { "m_size": [100, 20] }, "NumberedRow": {} }] })");
        // Rows are 20 high with 5 between them, so entries lie 25 apart. In the 100-high list
        // centred on 0, the first row's centre is at 50 - 10 = 40.
        list.Intialize(count, Find<RectTransform>("Row"));
        return list;
    }

    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        const Object& rows = Find("Rows");
        for (int view = 0; view < rows.ChildCount(); ++view) names.push_back(rows.Child(view).Name());
        return names;
    }
};

TEST_F(RecycledListTest, AFewViewsStandForAllTheEntries) {
    PadOptimizedScrollList& list = Fill(104);
    const Object& rows = Find("Rows");
    ASSERT_EQ(rows.ChildCount(), 6);
    EXPECT_FLOAT_EQ(rows.Child(0).Position().y, 40);
    list.ReorderItemsByPos(0.5F);
    // The entries take 104 * 25 - 5 = 2595, so halfway down the 2495 left to scroll is 1247.5,
    // inside entry 49's step. The views begin one entry before that, at 48.
    for (int view = 0; view < 6; ++view) EXPECT_EQ(list.IndexOf(rows.Child(view)), 48 + view);
    EXPECT_FLOAT_EQ(rows.Child(0).Position().y, 40 - 48 * 25);
    list.ReorderItemsByPos(0);
    // Position 0 is the end of the list. Views keep their entry's remainder by six: 48 is 8 * 6
    // and falls to child 0, while 103 is 17 * 6 + 1 and falls to child 1.
    EXPECT_EQ(list.IndexOf(rows.Child(1)), 103);
}

TEST_F(RecycledListTest, EachViewIsToldWhichEntryItShowsNow) {
    PadOptimizedScrollList& list = Fill(104);
    EXPECT_THAT(RowNames(),
                ElementsAre("Row 0 of 0", "Row 1 of 1", "Row 2 of 2", "Row 3 of 3", "Row 4 of 4", "Row 5 of 5"));
    // The second number stays as it was, which shows that views are reused and not initialised
    // again.
    list.ReorderItemsByPos(0.5F);
    EXPECT_THAT(RowNames(),
                ElementsAre("Row 48 of 0", "Row 49 of 1", "Row 50 of 2", "Row 51 of 3", "Row 52 of 4", "Row 53 of 5"));
}

TEST_F(RecycledListTest, AnEmptyOneCanBeScrolled) {
    Fill(0).ReorderItemsByPos(0.5F);
    EXPECT_EQ(Find("Rows").ChildCount(), 0);
}

}  // namespace
}  // namespace orvex
