/*
 * Lists the ways a game can end and the kinds of power banana.
 */
#pragma once

namespace orvex {

enum class GameOverReason { Finished, Quit, Fail, TimeOut, Restart };
enum class ClassicGameOverReason { FruitDropped, BombSliced };
enum class PowerBananas { Double, Freeze, Frenzy };

}  // namespace orvex
