/*
 * Does random things from a seed for a set time, then checks that the game can still be played.
 * Monkey::Act picks an action from a table and swallows the PlayFailure of one that cannot be
 * done. The objects are counted after each action, outside that net, so a pose that is not finite
 * does fail the play. CalmDown has to run before RequireNoLocks, because an open game or dialog
 * may rightly hold a lock. Cutting a start fruit at the end shows that an ordinary game can still
 * begin.
 */
#include <algorithm>

#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/pad.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "engine/math/random.h"
#include "engine/scene/internal/world.h"
#include "engine/system/log.h"
#include "engine/ui/controls/button.h"
#include "game/spawning/simple_spawner.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/weapons/blade/blade.h"
#include "ui/touch/touchable_ui.h"
#include "world/areas/area_manager.h"

namespace orvex::autoplay {
namespace {

// Serves both as the choice of starting place and as Travel's destinations. The order matters to a
// seed: with ten entries, seed 23 starts at index 3, BladesArea. Adding or moving an entry changes
// what old seeds do.
constexpr AreaType kPlaces[] = {AreaType::BambooGarden,
                                AreaType::Arcade,
                                AreaType::Zen,
                                AreaType::BladesArea,
                                AreaType::ArcheryArea,
                                AreaType::ArcheryInfinite,
                                AreaType::ArcheryInfiniteChaos,
                                AreaType::ArcheryInfinitePerfectForm,
                                AreaType::Dojo,
                                AreaType::DojoInterior};

/// Counts a tree's objects, and fails the play at one whose pose is not finite.
int CountFinite(std::span<Object* const> objects) {
    int count = 0;
    for (const Object* object : objects) {
        // One NaN or infinity among the parts makes the whole sum not finite, so a single test
        // covers position, scale and the rotation's w.
        const float sum = Dot(object->LocalPosition() + object->LocalScale(), kOne) + object->LocalRotation().w;
        // The path is put together only for a bad pose, since this runs for each object in the
        // world after each action.
        if (!std::isfinite(sum)) Require(false, fmt::format("the pose of {} is finite", object->Path()));
        count += 1 + CountFinite(object->Children());
    }
    return count;
}

int CountLiveObjects() {
    int count = 0;
    for (const auto& scene : World::Get().Scenes()) count += CountFinite(scene->Roots());
    return count;
}

/// Does seeded random things. What it attempts may fail; the game may not.
class Monkey {
public:
    explicit Monkey(GameRun& run) : m_run(run), m_random(run.Options().seed) {}

    void Act() {
        using Whim = void (Monkey::*)();
        // An entry's share is its number of places among the 16: ClickSomething, StartGame and
        // Fight stand twice and come up 1 time in 8, the others 1 time in 16.
        static constexpr Whim kWhims[] = {
            &Monkey::Flail,          &Monkey::Mash,           &Monkey::GrabSomething, &Monkey::Throw,
            &Monkey::ClickSomething, &Monkey::ClickSomething, &Monkey::StartGame,     &Monkey::StartGame,
            &Monkey::Fight,          &Monkey::Fight,          &Monkey::Pause,         &Monkey::PushStick,
            &Monkey::TakeHeadsetOff, &Monkey::LoseController, &Monkey::Travel,        &Monkey::PokeThePad,
        };
        // The pause that follows is outside the attempt, so game time also passes after an action
        // that failed at once.
        Attempt([&] { (this->*kWhims[m_random.Range(0, static_cast<int>(std::size(kWhims)))])(); });
        m_run.Wait(m_random.Range(0.0f, 0.5f));
    }

    /// Lets go of everything, and leaves whatever game or dialog it is in.
    void CalmDown() {
        // Puts each field of the controller but its pose back to its default, which releases
        // buttons and stick without making the hand jump.
        for (const HandSide side : kHands) Controller(m_run, side) = {.pose = Controller(m_run, side).pose};
        LookAt(m_run, HeadPose(m_run).position + Rig().Owner().Forward());
        m_run.Wait(8);
        // Leaving can fail at any step, and Attempt hides a failed click, so the loop asks the
        // game itself whether it has ended and gives up after three tries.
        for (int tries = 0; tries < 3 && GameManager::CurrentGame && Game().IsInGame(); ++tries) {
            LookAt(m_run, HeadPose(m_run).position + Game().m_playerTransform->Forward());
            if (!Game().IsPaused()) Tap(m_run, HandSide::Left, ControllerButton::Menu);
            m_run.Wait(1);
            Attempt([&] { Click(m_run, Nearest<Button>("Exit").Owner()); });
            m_run.Wait(4);
        }
        // Stay and the pad get an attempt each, so that the absence of one does not keep the other
        // from being closed.
        Attempt([&] { Click(m_run, Nearest<Button>("Stay").Owner()); });
        Attempt([&] { ClosePad(m_run); });
        m_run.Wait(20);
    }

private:
    // Skips the rest of an action from the point where it failed; what it did before that stays
    // done. Only PlayFailure is caught, so any other exception still ends the play.
    template <class Action>
    static void Attempt(Action action) {
        try {
            action();
        } catch (const PlayFailure&) {
            // Things out of reach, hands that are full and screens that have gone are all part of it.
        }
    }

    HandSide AnyHand() { return kHands[m_random.Range(0, 2)]; }
    Vec3 Scatter(float metres) {
        return Vec3(m_random.Range(-1.0f, 1.0f), m_random.Range(-1.0f, 1.0f), m_random.Range(-1.0f, 1.0f)) * metres;
    }

    // Picks at random among the components within `metres` of the head. Finding none is a
    // PlayFailure, which Attempt turns into a skipped action. The filter is a plain function
    // pointer, so a lambda passed here cannot capture.
    template <class T>
    Ref<T> AnyNear(float metres, bool (*isWanted)(const T&) = nullptr) {
        std::vector<Ref<T>> found = FindComponents<T>();
        std::erase_if(found, [&](const Ref<T>& one) {
            return Distance(one->Owner().Position(), HeadPose(m_run).position) > metres ||
                   (isWanted && !isWanted(*one));
        });
        Require(!found.empty(), "there is one nearby");
        return found[m_random.Range(0, static_cast<int>(found.size()))];
    }

    void Flail() {
        for (int stroke = 0; stroke < 6; ++stroke) {
            const HandSide side = AnyHand();
            // Strokes are scattered about the rest pose and not the current one, so the hand stays
            // near the body however many there are.
            MoveHand(m_run, side, {RestPose(m_run, side).position + Scatter(0.6f), FromEuler(Scatter(180))},
                     m_random.Range(0.02f, 0.3f));
        }
    }

    void Mash() {
        for (int press = 0; press < 8; ++press) {
            SetButton(m_run, AnyHand(), static_cast<ControllerButton>(m_random.Range(0, 6)), m_random.Range(0, 2) == 0);
            m_run.Step(m_random.Range(1, 12));
        }
        // Random presses can leave a button down, which would disturb later actions. Grip is not
        // in the list, so it stays as the mashing left it.
        for (const HandSide side : kHands)
            for (const auto button : {ControllerButton::Trigger, ControllerButton::Stick, ControllerButton::LowerFace,
                                      ControllerButton::UpperFace, ControllerButton::Menu})
                SetButton(m_run, side, button, false);
    }

    void GrabSomething() {
        const Ref<Grabbable> thing = AnyNear<Grabbable>(5);
        Require(thing->CanBeGrabbed(), "it can be taken");
        Take(m_run, AnyHand(), *thing);
    }

    void Throw() {
        const HandSide side = AnyHand();
        // Up to 0.7 m on each axis in 0.1 s is as much as 7 m/s, and the hand lets go right after
        // the swing.
        MoveHand(m_run, side, {HandPose(m_run, side).position + Scatter(0.7f), HandPose(m_run, side).rotation}, 0.1f);
        LetGo(m_run, side);
        MoveHand(m_run, side, RestPose(m_run, side));
    }

    void ClickSomething() { Click(m_run, AnyNear<Button>(7)->Owner()); }

    // The current game is tested first because there may be no arena, and Game() is only asked
    // once there is one.
    static bool IsInGame() { return GameManager::CurrentGame && Game().IsInGame(); }
    static bool HoldsBlade() { return HeldBy(HandSide::Right) && HeldBy(HandSide::Right)->GetComponent<Blade>(); }

    // An arena with setlists starts from its Play button. Any other starts when its start fruit is
    // hit, for which the right hand takes a weapon if it is empty.
    void StartGame() {
        Require(GameManager::CurrentGame && Game().IsActiveAndEnabled() && !IsInGame(), "an arena is idle");
        LookAt(m_run, HeadPose(m_run).position + Game().m_playerTransform->Forward());
        if (Game().GetGameModeSetlists()) return Click(m_run, Nearest<Button>("Play").Owner());

        const Ref<Fruit> fruit = Nearest<SimpleSpawner>("StartFruit").CurrentFruit();
        if (!HeldBy(HandSide::Right)) Take(m_run, HandSide::Right, *AnyWeapon());
        Require(fruit && HeldBy(HandSide::Right), "there is a start fruit, and something to hit it with");
        const Vec3 at = fruit->Owner().Position();
        HoldsBlade() ? Swordsman(m_run).SwingAt(HandSide::Right, at) : Archer(m_run).ShootAt(at);
    }

    // Counts anything with a tag as a weapon, as long as it can be grabbed.
    Ref<Grabbable> AnyWeapon() {
        return AnyNear<Grabbable>(
            5, [](const Grabbable& thing) { return thing.CanBeGrabbed() && !thing.Owner().Tag().empty(); });
    }

    template <class Fighter>
    void FightAs() {
        Fighter fighter(m_run);
        // One fight in three replaces the fighter's own choice of targets with one that accepts
        // every fruit.
        if (m_random.Range(0, 3) == 0) fighter.wants = [](const Fruit&) { return true; };
        for (int frames = m_random.Range(0, 900); frames > 0 && IsInGame(); --frames) fighter.Step();
    }

    void Fight() { HoldsBlade() ? FightAs<Swordsman>() : FightAs<Archer>(); }

    void PokeThePad() {
        Require(!IsInGame(), "no game is on");
        OpenPad(m_run);
        // Looks for a target again before each poke, since the last one may have changed the
        // panel.
        for (int pokes = m_random.Range(1, 6); pokes > 0; --pokes) Poke(m_run, AnyNear<TouchableUI>(1)->Owner());
        if (m_random.Range(0, 4) > 0) ClosePad(m_run);
    }

    void Pause() { Tap(m_run, HandSide::Left, ControllerButton::Menu); }

    void PushStick() {
        ControllerState& controller = Controller(m_run, AnyHand());
        // Dropping z and normalizing gives a full push in a random direction, never a slight one.
        controller.stick = Vec2(Normalized(Scatter(1) * Vec3(1, 1, 0)));
        m_run.Wait(m_random.Range(0.05f, 0.6f));
        controller.stick = {0, 0};
    }

    void TakeHeadsetOff() {
        // A reference to one of the two flags, so the same flag is cleared and set again below.
        bool& state = m_random.Range(0, 2) == 0 ? m_run.Device().Device().mounted : m_run.Device().Device().focused;
        state = false;
        m_run.Wait(m_random.Range(0.02f, 2.0f));
        state = true;
        if (m_random.Range(0, 4) == 0) m_run.Device().Recentre();
    }

    void LoseController() {
        ControllerState& controller = Controller(m_run, AnyHand());
        controller.connected = false;
        m_run.Wait(m_random.Range(0.02f, 2.0f));
        controller.connected = true;
    }

    void Travel() {
        // Travel is held to one in three of its turns, about 1 action in 48 overall, and a Require
        // is enough to call it off because Attempt catches it.
        Require(m_random.Range(0, 3) == 0 && !Rig().LocomotionBlock.IsLocked(), "it feels like travelling");
        GoTo(m_run, kPlaces[m_random.Range(0, static_cast<int>(std::size(kPlaces)))]);
    }

    GameRun& m_run;
    // All choices draw on this one source, so an extra draw anywhere shifts every later choice of
    // the same seed.
    RandomSource m_random;
};

void RequireNoLocks() {
    const Player& rig = Rig();
    const std::pair<std::string_view, const FeatureLock&> locks[] = {
        {"SaveDataBlock", rig.SaveDataBlock},     {"GrabBlock", rig.GrabBlock},
        {"LocomotionBlock", rig.LocomotionBlock}, {"UIInteractionBlock", rig.UIInteractionBlock},
        {"SnapTurnBlock", rig.SnapTurnBlock},     {"SettingsButtonBlock", rig.SettingsButtonBlock}};
    const std::string_view state = GameManager::CurrentGame ? EnumName(Game().CurrentState()) : "no arena";
    for (const auto& [name, lock] : locks)
        Require(!lock.IsLocked(), fmt::format("{} is free ({}). {}", name, state, lock.ToString()));
    Require(Time::Scale() == 1, "time runs at its own speed");
}

}  // namespace

PLAY("monkey", "Does seeded random things for --minutes, then checks that the game is still sound") {
    // Pools grow and scenes come and go, so only growth well beyond the first half's peak counts as a leak.
    constexpr float kToleratedGrowth = 1.25f;
    StartAsReturningPlayer(run);
    GoTo(run, kPlaces[run.Options().seed % std::size(kPlaces)]);
    Monkey monkey(run);
    // Unscaled time, because the actions pause games and the run must still end on schedule.
    const float start = Time::UnscaledNow();
    const float duration = 60 * run.Options().minutes;
    std::array<int, 2> peakObjects{CountLiveObjects(), 0};
    while (Time::UnscaledNow() - start < duration) {
        monkey.Act();
        // The half is chosen after the action. With --minutes 10, a count at 299 s goes to the
        // first half and one at 300 s to the second.
        int& peak = peakObjects[Time::UnscaledNow() - start < duration / 2 ? 0 : 1];
        peak = std::max(peak, CountLiveObjects());
    }
    LogInfo("Live objects peaked at {} in the first half, and {} in the second", peakObjects[0], peakObjects[1]);
    // A first peak of 4000 objects allows the second half anything below 5000.
    Require(static_cast<float>(peakObjects[1]) < kToleratedGrowth * static_cast<float>(peakObjects[0]),
            "objects do not pile up");

    monkey.CalmDown();
    run.Screenshot("calm");
    RequireNoLocks();
    GoTo(run, AreaType::BambooGarden);
    WalkTo(run, Game().m_playerTransform->Position());
    TakeWeaponFromRack(run, HandSide::Right, ItemType::Blade);
    CutStartFruit(run);
}

}  // namespace orvex::autoplay
