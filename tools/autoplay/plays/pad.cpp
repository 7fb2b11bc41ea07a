/*
 * Takes the pad through a whole purchase: games and missions earn the price, the shop sells the
 * blade, and the pad equips it and changes the outfit and settings. Each stage needs the one
 * before, since the blade can only be equipped once it is bought. RequireEverythingKept runs
 * before and after the restart, so a failure shows whether a change was never made or was not
 * saved.
 */
#include "autoplay/gestures/pad.h"

#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/content/content.h"
#include "engine/localisation/localisation.h"
#include "gameplay/items/item_manager.h"
#include "progression/avatar/customization_config.h"
#include "progression/avatar/customization_manager.h"
#include "progression/missions/mission.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_item.h"
#include "ui/pad/panels/pad_ui_controller.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

void LookAtEveryPanel(GameRun& run) {
    const auto picture = [&](std::string_view name) {
        // The finger is lowered out of the picture first. The language leads the name, so the tour
        // after the change to Spanish writes Spanish_Map and the like beside the first tour's
        // pictures.
        LowerFinger(run);
        run.Screenshot(fmt::format("{}_{}", Localisation::CurrentLanguage(), name));
    };
    using enum PadPanelType;
    // Settings comes last because the tabs poked below belong to it.
    for (const PadPanelType panel : {Main, Map, Mission, Armory, Customization, Settings}) {
        ShowPanel(run, panel);
        picture(EnumName(panel));
    }
    for (const std::string_view tab : {"MovingTab", "ViewTab", "BowTab"}) {
        Poke(run, tab);
        picture(tab);
    }
    // Leaves the panel on the tab that ChangeSettings expects: it drags the music control without
    // choosing a tab first.
    Poke(run, "GeneralTab");
}

void LookAtWrist(GameRun& run) {
    const TrackedPose head = HeadPose(run);
    // The offset is in the head's frame, 8 cm to the right, 10 cm down and 35 cm ahead, so the
    // wrist is in view wherever the player looks.
    MoveHand(run, HandSide::Left,
             {head.position + head.rotation * Vec3(0.08f, -0.1f, 0.35f), head.rotation * FromEuler(0, 90, -120)});
    run.Screenshot("wrist");
    MoveHand(run, HandSide::Left, RestPose(run, HandSide::Left));
}

void ChangeSettings(GameRun& run) {
    ShowPanel(run, PadPanelType::Settings);
    Drag(run, PadControl("Music/Control"), {-0.06f, 0});
    Poke(run, "MovingTab");
    Poke(run, "Dash");
    Poke(run, "GeneralTab");
    Poke(run, "Spanish");
    run.Wait(1);
}

Mission& MissionNamed(std::string_view name) {
    return *Content::Load<Mission>(fmt::format("progression/missions#{}", name));
}

bool IsEmberEquipped() {
    return ItemManager::Instance()->GetUnlockableTemplateSelected(ItemType::Blade, InventorySlot::RightHand)->m_id ==
           "blade_ember";
}

void EarnStarfruit(GameRun& run) {
    GoTo(run, AreaType::BambooGarden);
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
    CutStartFruit(run);
    // A game that ends before 70 s satisfies the wait too, so losing early is no failure; the
    // results are watched either way.
    Swordsman(run).FightUntil("the pace rises", [] { return Game().GameTime() > 70 || !Game().IsRunning(); }, 90);
    WatchResults(run);
    LetGo(run, HandSide::Right);
}

void ClaimMissions(GameRun& run) {
    // Ends only when no mission notification is left, so each claim has to clear one. The balance
    // is read before the poke to show that this very claim paid.
    while (PadUIController::Instance->NotificationCount(PadPanelType::Mission) > 0) {
        const int balance = Balance();
        ShowPanel(run, PadPanelType::Mission);
        run.Screenshot("reward");
        Poke(run, "MissionView/Claim");
        Require(Balance() > balance, "the mission pays");
        ShowPanel(run, PadPanelType::Main);
    }
}

void BuyEmberBlade(GameRun& run) {
    GoTo(run, AreaType::DojoInterior);
    const Object& stall = Nearest<Shop>().Owner();
    WalkTo(run, stall.TransformPoint({0.9f, 0, -2.3f}));
    LookAt(run, stall.TransformPoint({0, 1.3f, 0}));
    run.Screenshot("shop");
    // Takes whatever the shop lists first, which must be the ember blade, or the wait at the end
    // of this function fails.
    Take(run, HandSide::Right, *Nearest<Shop>().ShopItems().front()->Grabbable());

    const Object& cart = *stall.FindDescendant("Cart");
    LookAt(run, cart.Position() + kUp);
    MoveHand(run, HandSide::Right, {cart.Position() + kUp * 0.85f, cart.Rotation()}, 0.6f);
    run.Wait(0.4f);
    LetGo(run, HandSide::Right);
    // Gives the released blade time to settle in the cart before Buy is clicked.
    run.Wait(1.5f);
    run.Screenshot("cart");
    MoveHand(run, HandSide::Right, RestPose(run, HandSide::Right));
    Click(run, *stall.FindDescendant("Buy"));
    run.WaitUntil(
        "the blade is bought", [] { return Content::Load<UnlockableTemplate>("items/blade_ember")->IsUnlocked(); }, 3);
}

// Both hang on the wall to the left of the doorway, facing into the room.
void LookAtTheBoards(GameRun& run) {
    const Object& room = Nearest<Shop>().Owner().Root();
    for (const char* name : {"StatsBoard", "MissionBoard"}) {
        const Object& board = *room.FindDescendant(name);
        // Works in the frame of the board's parent, so the 2.4 m lead out from the wall whichever
        // way the room is turned. A board at (-3, 1.5, 2) puts the player at (-0.6, 0, 2).
        const Vec3 onWall = board.Parent()->InverseTransformPoint(board.Position());
        WalkTo(run, board.Parent()->TransformPoint({onWall.x + 2.4f, 0, onWall.z}));
        LookAt(run, board.Position());
        run.Screenshot(name);
    }
}

void DressUp(GameRun& run) {
    ShowPanel(run, PadPanelType::Armory);
    Poke(run, "blade_ember/Slots/RightHand");
    ShowPanel(run, PadPanelType::Customization);
    Poke(run, "OutfitColours/maple");
    Poke(run, "EyesTab");
    LowerFinger(run);
    run.Wait(0.4f);
    run.Screenshot("eyes");
    Poke(run, "OutfitTab");
}

void RequireEverythingKept() {
    const auto& settings = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
    const auto outfit = Content::Load<CustomizationConfigBase>("progression/avatar#outfit_maple");
    Require(IsEmberEquipped(), "the bought blade is equipped");
    Require(Content::Load<UnlockableTemplate>("items/blade_ember")->IsUnlocked(), "the blade is owned");
    Require(MissionNamed("first_game").IsCollected(), "the mission is claimed");
    Require(CustomizationManager::Instance()->IsCustomizationOptionSaved(*outfit), "the avatar has its new outfit");
    Require(settings.MusicVolume() < -10, "the music is quieter");
    Require(settings.LocomotionMode() == LocomotionMode::Dash, "the player dashes");
    Require(Localisation::CurrentLanguage() == "Spanish", "the game speaks Spanish");
}

}  // namespace

PLAY("pad", "Earns, buys and equips a blade, works every panel of the pad, and finds it all kept after a restart") {
    StartAsReturningPlayer(run);
    LookAtEveryPanel(run);
    ClosePad(run);
    LookAtWrist(run);

    // The balance is tested first, so a player who can already pay plays no game. Passes 0 to 3
    // may earn, and needing a fifth fails the play.
    for (int games = 0; Balance() < Content::Load<Purchasable>("items/blade_ember")->m_cost; ++games) {
        Require(games < 4, "a few games pay for a blade");
        EarnStarfruit(run);
        ClaimMissions(run);
        ClosePad(run);
    }
    TravelByMap(run, AreaType::Dojo);
    BuyEmberBlade(run);
    LookAtTheBoards(run);
    LookAt(run, HeadPose(run).position - kRight);
    DressUp(run);
    ChangeSettings(run);
    LookAtEveryPanel(run);
    TravelByMap(run, AreaType::BambooGarden);
    RequireEverythingKept();

    StartUp(run);
    RequireEverythingKept();
}
