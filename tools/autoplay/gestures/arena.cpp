/*
 * Carries a play through what surrounds the fighting: taking a weapon, setting off the start
 * fruit, pausing, watching the results and queueing for a session's arena. The steps act through
 * the player's hands, gaze and clicks and then wait, with a limit, for the game to respond; a
 * response that stays away ends the play with PlayFailure. Those that ask Game() need a current
 * game, and no state is kept here between calls.
 */
#include "autoplay/gestures/arena.h"

#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/swordsman.h"
#include "core/saves/player_data_manager.h"
#include "engine/content/content.h"
#include "engine/net/runner.h"
#include "engine/ui/controls/button.h"
#include "game/spawning/simple_spawner.h"
#include "gameplay/fruit/fruit.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/modes/networked_game_mode_queue.h"
#include "progression/currency/currency_config.h"
#include "progression/currency/player_bank.h"
#include "ui/dialogs/modal_dialog.h"

namespace orvex::autoplay {
namespace {

void FaceArena(GameRun& run) {
    const Object& spot = *Game().m_playerTransform;
    LookAt(run, HeadPose(run).position + spot.Forward());
}

}  // namespace

int Balance() {
    return PlayerDataManager::Instance().Get<PlayerBank>().GetBalance(
        *Content::Load<CurrencyConfig>("progression/currency"));
}

void TakeWeaponFromRack(GameRun& run, HandSide side, ItemType type) {
    Ref<Grabbable> nearest;
    const auto distance = [&](const Grabbable& weapon) {
        return Distance(weapon.Owner().Position(), HeadPose(run).position);
    };
    run.WaitUntil(fmt::format("a {} is on offer", EnumName(type)), [&] {
        for (const Ref<Grabbable>& weapon : FindComponents<Grabbable>()) {
            if (!weapon->CanBeGrabbed() || Utils::ConvertTagIntoItemType(weapon->Owner().Tag()) != type) continue;
            // The first candidate must be within 5 m of the head and later ones nearer than the
            // best so far: 3, 4 and 2 m leave the one at 2 m. If none fits, `nearest` stays null
            // and the next frame searches again.
            if (distance(*weapon) < (nearest ? distance(*nearest) : 5)) nearest = weapon;
        }
        return static_cast<bool>(nearest);
    });
    LookAt(run, nearest->Owner().Position());
    Take(run, side, *nearest);
    // Looking at the rack has turned the player away from the arena. Without a game there is no
    // player spot to face.
    if (GameManager::CurrentGame) FaceArena(run);
}

void CutStartFruit(GameRun& run) {
    const SimpleSpawner& spawner = Nearest<SimpleSpawner>("StartFruit");
    run.WaitUntil("the start fruit is there",
                  [&] { return spawner.CurrentFruit() && !spawner.CurrentFruit()->IsSliced(); });
    Swordsman(run).SwingAt(HandSide::Right, spawner.CurrentFruit()->Owner().Position());
    run.Screenshot("start");
    WaitForPlayToBegin(run);
}

void WaitForPlayToBegin(GameRun& run) {
    // A start that did not register fails here after 3 s, not after the 30 s that the countdown is
    // given below.
    run.WaitUntil("the countdown starts", [] { return Game().IsInGame(); }, 3);
    run.Wait(0.5f);
    FaceArena(run);
    run.Wait(1);
    run.Screenshot("countdown");
    run.WaitUntil("play begins", [] { return Game().IsRunning(); }, 30);
}

void PauseAndResume(GameRun& run) {
    Tap(run, HandSide::Left, ControllerButton::Menu);
    Require(Game().IsPaused(), "the menu button pauses");
    const float time = Game().GameTime();
    run.Wait(1);
    run.Screenshot("paused");
    Click(run, Nearest<Button>("Resume").Owner());
    // The equality is exact because a paused game's time must not advance at all. It is tested
    // before the wait for the resume, after which the time moves on.
    Require(Game().GameTime() == time, "a paused game stands still");
    run.WaitUntil("the game resumes", [] { return !Game().IsPaused(); });
}

void WatchResults(GameRun& run, float secondsUntilEnd) {
    run.WaitUntil("the game ends", [] { return !Game().IsInGame(); }, secondsUntilEnd);
    for (const HandSide side : kHands) MoveHand(run, side, RestPose(run, side));
    const auto areOver = [] { return Game().CurrentState() == GameManager::GameState::GameOver; };
    // The first wait is 1 s and later ones 2.5 s, with a picture after each that runs out. After
    // twelve pictures one more wait may pass, so the results have 1 + 12 * 2.5 = 31 s.
    for (int picture = 0; !run.TryWaitUntil(areOver, picture == 0 ? 1 : 2.5f); ++picture) {
        Require(picture < 12, "the results come to an end");
        run.Screenshot("results");
    }
    run.Wait(1.5f);
    run.Screenshot("afterwards");
}

namespace {

const Button& QueueButton(std::string_view operation) {
    for (const Ref<Button>& button : FindComponents<Button>()) {
        // The button is known by the operation that its click calls, not by its label, so renaming
        // that operation breaks the search. The first match is taken.
        for (const AuthoredCall& call : button->OnClick().calls)
            if (call.operation && call.operation->name == operation) return *button;
    }
    throw PlayFailure(fmt::format("expected that a button of the hall calls {}", operation));
}

}  // namespace

void JoinArenaQueue(GameRun& run, float sideways, float back) {
    const NetworkedGameModeQueue& queue = Nearest<NetworkedGameModeQueue>();
    const Button& join = QueueButton("AddLocalPlayerToQueue");
    // The board, which holds the screen with the button, is read from its -Z side.
    const Object* board = &join.Owner();
    while (board->Parent() && board->Name() != "Screen") board = board->Parent();
    // The climb stops at the screen or at the root. The root has no parent, so a missing screen
    // fails here and not as a null board below.
    Require(board->Parent() != nullptr, "the join button is on the screen of a board");
    board = board->Parent();
    // Without offsets the player stands 2.4 in front of the board, in its own units; `sideways`
    // and `back` let several players stand apart.
    WalkTo(run, board->TransformPoint(kForward * -(2.4f + back) + kRight * sideways));
    LookAt(run, join.Owner().Position());
    run.Screenshot("queue");
    const engine::net::PlayerRef local = queue.Runner().LocalPlayer();
    const auto isQueued = [&] {
        // The session ends, and its queue with it, when the host's play fails.
        Require(queue.IsSpawned(), "the session that holds the arena's queue still runs");
        for (int i = 0; i < NetworkedGameModeQueue::kPlaces; ++i)
            if (queue.PlayersInQueue[i] == local) return true;
        // A game that has ended keeps its players in their slots until the next one begins.
        const Ref<NetworkedGameMode> mode = FindComponent<NetworkedGameMode>();
        if (!mode || !mode->IsSpawned() || mode->CurrentState.Get() == NetworkedGameMode::GameState::Inactive)
            return false;
        // A player whom the game has already taken into a slot counts as queued, or the loop below
        // would go on clicking.
        for (int i = 0; i < NetworkedGameMode::kSlotCount; ++i)
            if (mode->SlotAt(i).m_playerRef == local) return true;
        return false;
    };
    // The test comes before the click, so a player who is already in makes none. Three clicks get
    // up to 3 s each to take effect, and the fourth failed test throws.
    for (int attempt = 0; !isQueued(); ++attempt) {
        if (attempt == 3) {
            std::string places;
            for (int i = 0; i < NetworkedGameModeQueue::kPlaces; ++i)
                places += fmt::format(" {}", queue.PlayersInQueue[i].raw);
            throw PlayFailure(
                fmt::format("expected that a click on the join button queues player {}: the queue, in "
                            "state {}, holds{}",
                            local.raw, EnumName(queue.CurrentQueueState.Get()), places));
        }
        Click(run, join.Owner());
        // Another board's screen that the pointer meets first takes the click, and its dialog every click after it.
        const Ref<ModalDialog> dialog = ModalDialog::Current;
        Require(!dialog || !dialog->IsActive, fmt::format("a click on the join button opens no dialog, not {}",
                                                          dialog ? dialog->Owner().Path() : ""));
        // The result can be dropped, since the loop's condition asks again.
        run.TryWaitUntil(isQueued, 3);
    }
}

}  // namespace orvex::autoplay
