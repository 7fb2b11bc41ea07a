#pragma once

#include "autoplay/gestures/body.h"
#include "game/manager/game_manager.h"

// What a player does round a game, in whichever arena is active.
namespace orvex::autoplay {

inline GameManager& Game() { return *GameManager::CurrentGame; }
/// Of the currency that games pay.
int Balance();

/// Takes the nearest weapon of that kind that nobody holds, and faces the arena again.
void TakeWeaponFromRack(GameRun& run, HandSide side, ItemType type);
/// With the blade in the right hand; returns when play begins.
void CutStartFruit(GameRun& run);
void WaitForPlayToBegin(GameRun& run);
/// By the menu button and the pause panel. Checks that the game stands still in between.
void PauseAndResume(GameRun& run);
/// Waits for the game to end, and for its results to run through, with a picture now and then.
void WatchResults(GameRun& run, float secondsUntilEnd = 60);

/// In a session in the hall: walks up to the arena's queue board, to a place `sideways` metres right of its middle and
/// `back` metres behind the first row, and clicks the button that joins the queue. Returns once the host has queued the
/// player or started its game.
void JoinArenaQueue(GameRun& run, float sideways = 0, float back = 0);

}  // namespace orvex::autoplay
