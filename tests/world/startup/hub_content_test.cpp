/*
 * Starts the real hub and checks that its content agrees with itself: collision layers, area
 * volumes, arrival spots, level tables, portals and tips. The fixture carries the start-up to the
 * end of the initial load, so a test begins with loaded scenes. The tests gather what those scenes
 * hold, inactive objects mostly included, and compare the results with each other or with the
 * config, so new areas and portals are checked without being named here.
 */
#include <set>

#include "engine/content/project.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/collider.h"
#include "engine/text/localize.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "platform/provider_base.h"
#include "player/locomotion/teleport_location.h"
#include "player/rig/player_body.h"
#include "support/game/start_up_test.h"
#include "ui/dialogs/modal_dialog_loading.h"
#include "ui/screens/level_select/ui_tips.h"
#include "world/areas/area_components.h"
#include "world/areas/area_manager.h"
#include "world/life/character.h"
#include "world/portals/teleport_portal.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

/// The hub as a start-up loads it, with every scene that an area needs.
class HubContentTest : public StartUpTest {
public:
    // The platform's ready event is raised by hand once the loading board is up, and the load is
    // awaited after that. The checks are EXPECT because the ASSERT macros cannot be used in a
    // constructor.
    HubContentTest() {
        Launch();
        EXPECT_TRUE(StepUntil([] { return ModalDialog::Current == ModalDialogLoading::Instance.Get(); }));
        Platform::ProviderBase::OnPlatformProviderInitialized->Raise();
        EXPECT_TRUE(StepUntil([] { return SceneLoader::Instance->FinishedInitialLoad(); }));
        Step(2);
    }

    // Asks the table in both directions, so a pair that is entered for only one of its layers does
    // not count as meeting.
    static bool Meet(int a, int b) {
        const auto& collisions = ProjectSettings::Get().collisions;
        return collisions.at(a).Contains(b) && collisions.at(b).Contains(a);
    }

    /// How many different texts `next` shows in a long run of tips.
    static std::size_t DifferentTips(const std::function<void()>& next, const TextGraphic& text) {
        std::set<std::string> seen;
        // If six tips were drawn evenly and independently, a given one would be missed in all 40
        // draws with a chance of (5/6)^40, less than 0.1 percent.
        for (int i = 0; i < 40; ++i) {
            next();
            seen.insert(text.Text());
        }
        return seen.size();
    }
};

TEST_F(HubContentTest, AnAreaVolumeMeetsOnlyThePlayersBody) {
    const int area = LayerFromName("Area");
    // Layers without a name are passed over. Among the others, Area may meet Player and nothing
    // else, itself included.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!LayerName(layer).empty())
            EXPECT_EQ(Meet(area, layer), layer == LayerFromName("Player")) << LayerName(layer);
    }
    const std::vector<Ref<Collider>> colliders = FindComponents<Collider>(Inactive::Include);
    for (const Ref<AreaTriggerCollider>& volume : FindComponents<AreaTriggerCollider>(Inactive::Include)) {
        const int layer = volume->Owner().Layer();
        EXPECT_EQ(layer, area) << EnumName(volume->m_areaType);
        // The layer alone is not enough: another collider on the Player layer could touch the
        // volumes as well, so whatever meets one must sit on the object with the PlayerBody.
        for (const Ref<Collider>& collider : colliders) {
            EXPECT_TRUE(!Meet(layer, collider->Owner().Layer()) || collider->GetComponent<PlayerBody>())
                << EnumName(volume->m_areaType) << " meets " << collider->Owner().Name();
        }
    }
}

// The garden and the hall are not loaded together, so `look` runs once with each and the sets add
// up over both. The comparisons come only after the second look.
TEST_F(HubContentTest, EveryAreaThatCanBeReachedHasItsVolumeArrivalAndTableAndEveryArenaItsPortal) {
    std::set<AreaType> volumes;
    std::set<AreaType> arrivals;
    std::set<AreaType> arenas;
    std::set<AreaType> portals;
    // What the scenes that are loaded now hold.
    const auto look = [&] {
        for (const Ref<AreaTriggerCollider>& volume : FindComponents<AreaTriggerCollider>(Inactive::Include)) {
            volumes.insert(volume->m_areaType);
            // An area counts as an arena when a GameManager lies anywhere under its volume's
            // parent. A volume without a parent cannot be one.
            const Object* root = volume->Owner().Parent();
            if (root && root->GetComponentInChildren<GameManager>(Inactive::Include)) arenas.insert(volume->m_areaType);
        }
        for (const Ref<TeleportPortal>& portal : FindComponents<TeleportPortal>(Inactive::Include)) {
            portals.insert(portal->Destination());
            const Object* condition = portal->Owner().Find("Locked/Condition");
            // In a lambda, ASSERT returns from the lambda and not from the test, so a failure here
            // ends this look while the checks after it still run.
            ASSERT_TRUE(condition && condition->GetComponent<Localize>()) << portal->Owner().Name();
            EXPECT_TRUE(Localisation::HasTerm(condition->GetComponent<Localize>()->Term())) << portal->Owner().Name();
        }
        // Arrivals are looked up by number, from 1 to QuickPlay, so an area type placed after
        // QuickPlay would not be found.
        for (int area = 1; area <= static_cast<int>(AreaType::QuickPlay); ++area) {
            if (TeleportLocation::FindTeleportLocation(AreaType(area))) arrivals.insert(AreaType(area));
        }
    };
    look();
    // The social hall is loaded in place of the garden.
    for (const Ref<TeleportPortal>& portal : FindComponents<TeleportPortal>()) {
        if (portal->Destination() == AreaType::SocialHubInterior) portal->Teleport();
    }
    ASSERT_TRUE(StepUntil([] { return AreaManager::Instance->CurrentArea() == AreaType::SocialHubInterior; }, 30));
    Step(2);
    look();

    // The loop below would pass on an empty set, so this makes sure that there is something to
    // check.
    EXPECT_FALSE(arenas.empty());
    for (const AreaType arena : arenas) EXPECT_TRUE(portals.contains(arena)) << EnumName(arena);
    SceneConfig& config = *SceneLoader::Instance->SceneConfig;
    const AreaLODData* first = config.GetLODData(config.m_startArea);
    ASSERT_TRUE(first);
    // An area is reached through its volume or through a portal, so both sets are joined. An area
    // that only a portal names then fails for want of a volume.
    std::set<AreaType> reachable = volumes;
    reachable.insert(portals.begin(), portals.end());
    for (const AreaType area : reachable) {
        EXPECT_TRUE(volumes.contains(area)) << EnumName(area);
        EXPECT_TRUE(arrivals.contains(area)) << EnumName(area);
        EXPECT_TRUE(config.GetSceneList(area)) << EnumName(area);
        const AreaLODData* table = config.GetLODData(area);
        ASSERT_TRUE(table) << EnumName(area);
        // The start area's table is the measure for the rest: the same areas in the same order.
        // The sizes are asserted first because the loop uses one index for both tables.
        ASSERT_EQ(table->m_levels.size(), first->m_levels.size()) << EnumName(area);
        for (std::size_t i = 0; i < table->m_levels.size(); ++i) {
            EXPECT_EQ(table->m_levels[i].m_areaType, first->m_levels[i].m_areaType) << EnumName(area) << " " << i;
        }
    }
    // Where a session that ends hands the player back: a spot of the hall's garden side, with no volume of its own.
    EXPECT_TRUE(arrivals.contains(AreaType::SocialHubExteriorExit));
    EXPECT_EQ(config.GetSceneList(AreaType::SocialHubExteriorExit), config.GetSceneList(AreaType::SocialHubExterior));
    ASSERT_TRUE(config.GetLODData(AreaType::SocialHubExteriorExit));
    EXPECT_EQ(config.GetLODData(AreaType::SocialHubExteriorExit)->m_levels.size(), first->m_levels.size());
}

TEST_F(HubContentTest, EveryTipListHasSixTipsOrMore) {
    const Ref<Character> guide = &Find<Character>();
    EXPECT_GE(DifferentTips([&] { guide->UpdateRandomTip(); },
                            *guide->Owner().FindDescendant("Tip")->GetComponent<TextGraphic>()),
              6);
    // The list is taken before any copy is made, so the copies are not tested in their turn.
    const std::vector<Ref<UITips>> boards = FindComponents<UITips>(Inactive::Include);
    EXPECT_GE(boards.size(), 2U);
    for (const Ref<UITips>& board : boards) {
        // A copy of its own, since a board shows nothing while its screen is off.
        const Ref<UITips> copy = &Instantiate(*board);
        const Ref<TextGraphic> text = copy->Owner().FindDescendant("Tip")->GetComponent<TextGraphic>();
        EXPECT_GE(DifferentTips([&] { copy->ShowNextTip(); }, *text), 6) << board->Owner().Path();
        DestroyImmediate(copy->Owner());
    }
}

}  // namespace
}  // namespace orvex
