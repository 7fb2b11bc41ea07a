/*
 * Plays one long session by posting mouse and key events to DesktopInput and stepping frames, so
 * that game code sees them as it would a player's. Small helpers wait, move the cursor, press
 * buttons, turn the view, hop and grab; the larger steps, a game and a purchase, are built from
 * them. Order matters: the save files are written while no runtime is up, the game earns the
 * mission reward, and the shop needs the balance. The same checks run before and after a second
 * start, which shows that progress came back from disk. Helpers with fatal assertions return early
 * on failure, so callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "app/desktop/desktop_headset.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/localisation/localisation.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/system/files.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "game/manager/game_manager.h"
#include "game/spawning/simple_spawner.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/items/item_manager.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "progression/avatar/customization_config.h"
#include "progression/avatar/customization_manager.h"
#include "progression/currency/currency_config.h"
#include "progression/missions/mission.h"
#include "progression/shop/purchasable.h"
#include "progression/shop/shop.h"
#include "progression/shop/shop_item.h"
#include "support/game/pad_test.h"
#include "world/areas/area_manager.h"
#include "world/startup/intro.h"
#include "world/startup/scene_loader.h"

namespace orvex {
namespace {

/// The whole game from its first scene, played with the mouse and the keyboard at 30 frames a second.
class DesktopTourTest : public SceneTest {
protected:
    static constexpr int kRate = 30;

    // These accessors look their object up on each call and keep no reference, so they can be used
    // again after the second StartUp.
    static DesktopInput& Input() { return DesktopInput::Get(); }
    static Player& Rig() { return *Player::Instance; }
    static CurrencyConfig& Starfruit() { return *Content::Load<CurrencyConfig>("progression/currency"); }
    static Purchasable& Ember() { return *Content::Load<Purchasable>("items/blade_ember"); }
    static Vec2 OnScreen(Vec3 point) { return Vec2(Camera::Main()->WorldToScreenPoint(point)); }
    // The centre of the control's rectangle in world space, whatever its pivot, ready for
    // OnScreen.
    static Vec3 Middle(const Object& control) {
        return control.TransformPoint({control.GetComponent<RectTransform>()->LocalRect().Center(), 0});
    }

    // Steps at least one frame, so Wait(0) means "the next frame". Wait(0.2F) is 6 frames and
    // Wait(1.2F) is 36.
    void Wait(float seconds) { Step(std::max(RoundToInt(seconds * kRate), 1), 1.0F / kRate); }

    // Tests the condition before each frame and once more at the end, so it must have no side
    // effects. The default of 15 seconds allows at most 450 frames, and a condition that already
    // holds costs none.
    template <class Condition>
    bool WaitUntil(Condition isDone, int seconds = 15) {
        for (int frame = 0; frame < seconds * kRate && !isDone(); ++frame) Wait(0);
        return isDone();
    }

    void TapKey(Key key) {
        Input().PostKey(key, true);
        Input().PostKey(key, false);
        Wait(1);
    }

    // Spreads the way over the given frames, one event per frame, because speed matters to what is
    // moved: fewer frames make a faster stroke. Each event carries its own offset from the last
    // position as well as the position itself.
    void MoveMouse(Vec2 to, int frames = 1) {
        const Vec2 from = Input().MousePosition();
        for (int frame = 1; frame <= frames; ++frame) {
            const Vec2 position = Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
            Input().Post({WindowEvent::Kind::MouseMoved, 0, position, position - Input().MousePosition()});
            Wait(0);
        }
    }

    void Hold(MouseButton button, bool held) {
        Input().PostButton(button, held);
        Wait(0.2F);
    }

    void ClickOn(const Object& control, Vec2 drag = {}) {
        // The position is taken before the cursor moves, so the control has to be in view and at
        // rest. One outside the window fails with its path, but the click still goes ahead.
        const Vec2 position = OnScreen(Middle(control));
        EXPECT_EQ(position, glm::clamp(position, Vec2(0), Input().ScreenSize())) << control.Path();
        MoveMouse(position, 6);
        Hold(MouseButton::Left, true);
        // A drag takes a full second, 30 frames, with the button down; the zero default means a
        // plain click.
        if (drag != Vec2(0)) MoveMouse(position + drag, kRate);
        Hold(MouseButton::Left, false);
        Wait(1.2F);
    }

    void ClickOn(std::initializer_list<std::string_view> padControls) {
        // Each path is looked up just before its click, so a later one may name a control that an
        // earlier click brings up.
        for (const std::string_view path : padControls) ClickOn(PadTest::Control(path));
    }

    /// Drags the view round to it, and leaves the cursor on it.
    void LookAt(Vec3 point) {
        constexpr float kPixelsPerDegree = 5;
        const Vec3 now = Camera::Main()->Owner().Euler();
        const Vec3 wanted = ToEuler(LookRotation(point - Rig().HeadPosition()));
        Hold(MouseButton::Middle, true);
        // Counts on the view turning one degree for five pixels. From a heading of 350 to one of
        // 10, DeltaAngle gives 20, so the mouse goes 100 pixels to the right rather than 1700 to
        // the left. Pitch is negated because it grows downwards while the cursor's y grows
        // upwards.
        MoveMouse(Input().MousePosition() +
                      Vec2(DeltaAngle(now.y, wanted.y), -DeltaAngle(now.x, wanted.x)) * kPixelsPerDegree,
                  10);
        Hold(MouseButton::Middle, false);
        // Projected again after the turn, since the point has moved across the screen with the
        // view.
        MoveMouse(OnScreen(point), 6);
        Wait(0.3F);
    }

    /// Aims the teleport arc at every height of the window, and takes the landing that is nearest.
    void HopTo(Vec3 target) {
        LookAt(target);
        const auto aim = [&](float share) {
            MoveMouse(Input().ScreenSize() * Vec2(0.5F, share));
            Wait(0.1F);
            return Distance(Rig().LocomotionController()->LocomotionTeleport()->DestinationPosition(), target);
        };
        // W stays down for the whole search, which keeps the arc up while its landing is read;
        // letting go ends it.
        Input().PostKey(Key::W, true);
        Wait(0.3F);
        std::pair best(kInfinity, 0.0F);
        // Pairs compare by distance first, so the minimum carries the window height that gave it;
        // on a tie the lower share wins.
        for (float share = 0; share <= 1; share += 0.05F) best = std::min(best, std::pair(aim(share), share));
        // The search ends at the last height tried, so the cursor must go back to the best one
        // before W comes up.
        aim(best.second);
        Input().PostKey(Key::W, false);
        Wait(1);
    }

    // Leaves the right button down on return, as that is what keeps the thing in the hand. The
    // caller has to release it: PlayAGame does so after the game, BuyEmberBlade over the cart.
    void Pull(const Grabbable& thing) {
        LookAt(thing.GetComponentInChildren<Collider>()->WorldBounds().center);
        Hold(MouseButton::Right, true);
        ASSERT_TRUE(WaitUntil([&] { return thing.CurrentState() == GrabbableState::Grabbed; }, 4));
    }

    // Approaches in 6 frames, then crosses the point from left to right, 300 pixels in 4 frames,
    // or 75 a frame.
    void Flick(Vec3 across) {
        MoveMouse(OnScreen(across) - Vec2(150, 0), 6);
        MoveMouse(OnScreen(across) + Vec2(150, 0), 4);
    }

    void ArriveIn(AreaType area) {
        // The area alone is not enough: it may be the right one while the teleport is still under
        // way.
        ASSERT_TRUE(WaitUntil([&] { return AreaManager::Instance->CurrentArea() == area && !Rig().IsTeleporting(); }));
        Wait(1);
    }

    /// In place of the walk through the garden.
    void SkipTo(AreaType area) {
        Rig().Teleport(area);
        ArriveIn(area);
    }

    // Ends the runtime before writing, so that the one StartUp begins finds these files. They mark
    // the intro as seen, the tutorial as completed and two modes as unlocked.
    void PrepareReturningPlayer() {
        EndRuntime();
        const std::pair<const char*, const char*> saves[] = {
            {"AreaUnlocks.json", R"({ "m_version": 1, "m_introSequenceSeen": true })"},
            {"Unlocks.json", R"({ "m_version": 3, "m_unlockData": { "mode_blades": {}, "mode_archery": {} } })"},
            {"Tutorial.json", R"({ "m_version": 1, "m_hasStarted": true, "m_hasCompleted": true, "m_branchID": 2 })"}};
        for (const auto& [file, json] : saves) EXPECT_FALSE(WriteFile(DataFolder() / file, json));
    }

    void StartUp() {
        StartRuntime();
        Headset::Get().Use<DesktopHeadset>();
        ASSERT_TRUE(LoadScene("start"));
        // The intro may not exist in the first frames, hence the null test before it is asked
        // anything.
        ASSERT_TRUE(
            StepUntil([] { return FindComponent<Intro>() && FindComponent<Intro>()->IsWaitingForInput(); }, 60));
        Hold(MouseButton::Left, true);
        Hold(MouseButton::Left, false);
        ASSERT_TRUE(WaitUntil([] { return SceneLoader::Instance->FinishedIntro; }, 45));
        Wait(1);
    }

    void PlayAGame() {
        ASSERT_NO_FATAL_FAILURE(SkipTo(AreaType::BambooGarden));
        const GameManager& game = *GameManager::CurrentGame;
        auto blades = FindComponents<Grabbable>();
        // Keeps what can be grabbed and is tagged as a blade; the nearest of these to the head is
        // then pulled.
        std::erase_if(blades, [](const auto& each) { return !each->CanBeGrabbed() || !each->Owner().HasTag("Blade"); });
        ASSERT_FALSE(blades.empty());
        ASSERT_NO_FATAL_FAILURE(Pull(*std::ranges::min(
            blades, {}, [](const auto& each) { return Distance(each->Owner().Position(), Rig().HeadPosition()); })));

        const SimpleSpawner& start = *game.Owner().FindDescendant("StartFruit")->GetComponent<SimpleSpawner>();
        // The fruit has to be there before the stroke, since cutting it is what starts the game.
        ASSERT_TRUE(WaitUntil([&] { return start.CurrentFruit() != nullptr; }));
        LookAt(start.Owner().Position());
        Flick(start.Owner().Position());
        ASSERT_TRUE(WaitUntil([&] { return game.IsRunning(); }));
        LookAt(Rig().HeadPosition() + game.m_playerTransform->Forward());
        Wait(3);
        TapKey(Key::Escape);
        ASSERT_TRUE(WaitUntil([&] { return game.IsPaused(); }, 1));
        Wait(1);
        const std::vector<Ref<Button>> buttons = FindComponents<Button>();
        const auto resume =
            std::ranges::find(buttons, "Resume", [](const auto& button) { return button->Owner().Name(); });
        ASSERT_NE(resume, buttons.end());
        ClickOn((*resume)->Owner());
        // The right button has been down since Pull, so the blade must still be in the hand after
        // the pause.
        ASSERT_TRUE(WaitUntil([&] { return !game.IsPaused() && Rig().IsHoldingSomething(); }));
        // Sweeps between 15% and 85% of the width for the first 20 seconds of game time. After
        // that the cursor rests and the game is left to run out.
        while (game.IsRunning() && game.GameTime() < 20) {
            MoveMouse(Input().ScreenSize() * Vec2(0.15F, 0.45F), 6);
            MoveMouse(Input().ScreenSize() * Vec2(0.85F, 0.45F), 6);
        }
        ASSERT_TRUE(WaitUntil([&] { return game.CurrentState() == GameManager::GameState::GameOver; }, 90));
        Hold(MouseButton::Right, false);
        Wait(2);
    }

    void BuyEmberBlade() {
        ASSERT_NO_FATAL_FAILURE(SkipTo(AreaType::DojoInterior));
        const Shop& shop = Find<Shop>();
        // The place that the stall is laid out for, a couple of metres from the cart.
        const Vec3 customer = shop.Owner().TransformPoint({0.6F, 0, -2});
        // Measured on the ground plane, because the head is well above the floor point that it is
        // compared with.
        const auto fromCustomer = [&] {
            const Vec3 head = Rig().HeadPosition();
            return glm::length(Vec2(head.x - customer.x, head.z - customer.z));
        };
        HopTo(customer);
        ASSERT_LT(fromCustomer(), 0.4F);
        // ExpectEverythingKept later looks for Ember, so the first item on the stall has to be
        // that blade.
        ASSERT_NO_FATAL_FAILURE(Pull(*shop.ShopItems().front()->Grabbable()));

        // Pointing at the cart is enough: the wheel is not touched.
        const Vec3 overCart = shop.Owner().FindDescendant("Cart")->Position() + kUp * 0.95F;
        LookAt(overCart);
        Wait(0.5F);
        Hold(MouseButton::Right, false);
        Wait(1.5F);
        ASSERT_FALSE(shop.ShoppingCartEmpty()) << fmt::format("{} {}", Rig().HeadPosition(), overCart);
        EXPECT_LT(fromCustomer(), 0.4F);  // Nor did it walk up to the cart.

        const Object& buy = *shop.Owner().FindDescendant("Buy");
        LookAt(Middle(buy));
        ClickOn(buy);
    }

    // Runs once in the first session and once after the restart, so it may read only state that is
    // saved, not what a scene happens to hold.
    static void ExpectEverythingKept() {
        EXPECT_TRUE(Ember().IsUnlocked());
        EXPECT_EQ(
            ItemManager::Instance()->GetUnlockableTemplateSelected(ItemType::Blade, InventorySlot::RightHand)->m_id,
            Ember().m_id);
        EXPECT_TRUE(Content::Load<Mission>("progression/missions#first_game")->IsCollected());
        EXPECT_TRUE(CustomizationManager::Instance()->IsCustomizationOptionSaved(
            *Content::Load<CustomizationConfigBase>("progression/avatar#outfit_maple")));
        EXPECT_LT(PadTest::Settings().MusicVolume(), -5);
        EXPECT_EQ(PadTest::Settings().LocomotionMode(), LocomotionMode::Dash);
        EXPECT_EQ(Localisation::CurrentLanguage(), "Spanish");
    }
};

TEST_F(DesktopTourTest, EarnsBuysEquipsAndFindsItAllKept) {
    PrepareReturningPlayer();
    ASSERT_NO_FATAL_FAILURE(StartUp());
    ASSERT_NO_FATAL_FAILURE(PlayAGame());
    const int earned = Starfruit().GetBalance();
    EXPECT_GT(earned, 0);

    TapKey(Key::P);
    ClickOn({"MissionsButton", "MissionView/Claim"});
    EXPECT_GT(Starfruit().GetBalance(), earned);
    ClickOn({"MapButton", "DojoPlace", "Travel"});
    ASSERT_NO_FATAL_FAILURE(ArriveIn(AreaType::Dojo));
    // P both opens and closes the pad, so it is tapped only if the pad is still up after the
    // journey.
    if (PadTest::IsPadHeld()) TapKey(Key::P);

    // Adding the full cost to a balance above zero makes the blade affordable however well the
    // game went.
    Starfruit().ModifyBalance(Ember().m_cost);  // The takings of further games.
    ASSERT_NO_FATAL_FAILURE(BuyEmberBlade());

    TapKey(Key::P);
    ClickOn({"ArmoryButton", "blade_ember/Slots/RightHand", "AvatarButton", "OutfitColours/maple", "SettingsButton"});
    // Dragging 60 pixels to the left turns the music down; ExpectEverythingKept wants it below -5.
    ClickOn(PadTest::Control("Music/Control"), {-60, 0});
    // Controls are found by path, not by their label, so MapButton can still be found once the
    // language is Spanish.
    ClickOn({"MovingTab", "Dash", "GeneralTab", "Spanish", "MapButton", "BambooGardenPlace", "Travel"});
    ASSERT_NO_FATAL_FAILURE(ArriveIn(AreaType::BambooGarden));
    ExpectEverythingKept();

    ASSERT_NO_FATAL_FAILURE(StartUp());
    ExpectEverythingKept();
}

}  // namespace
}  // namespace orvex
