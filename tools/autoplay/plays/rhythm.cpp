/*
 * Plays every level of every setlist in order and checks score, streak and music as it goes. The
 * first three levels each take a detour, ending in a miss, a wrong cut or a bomb, and every level
 * is then fought to its end. Detours run inside the level already started, so they must leave its
 * track running. The helpers look up the game's shared instances at each call, so nothing is kept
 * from one level to the next.
 */
#include "audio/music/music_player.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/leaderboards.h"
#include "autoplay/gestures/level_select.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "autoplay/tally.h"
#include "game/rhythm/slice_bar.h"
#include "game/rhythm/spawner_beat_grid.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/fruit.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

WaveManagerRhythm& Track() { return *WaveManager::Instance.As<WaveManagerRhythm>(); }
StreakManager& Streak() { return *StreakManager::Instance; }
// Measured along the bar's own z axis: it falls towards 0 as a fruit comes in, and is negative
// beyond the bar.
float DistanceToBar(Vec3 position) { return Track().m_sliceBar->Owner().InverseTransformPoint(position).z; }

Swordsman OnTheBeat(GameRun& run) {
    Swordsman swordsman(run);
    swordsman.strikesAt = [](Vec3 position) { return DistanceToBar(position) < 0.05f; };
    return swordsman;
}

/// Lets the next fruit pass, and compares its arrival with what the music is playing.
void CheckNextBeat(GameRun& run) {
    // The half beat leaves out a fruit that is nearly due: at beat 11.6 the grid of beat 12 is
    // skipped, at 11.4 it is taken. A later grid must still exist, as the search result is used
    // directly.
    const auto isAhead = [](const Ref<SpawnerBeatGrid>& grid) { return grid->m_beat > Track().CurrentBeat() + 0.5f; };
    const SpawnerBeatGrid& grid = **std::ranges::find_if(Track().Spawners, isAhead);
    run.WaitUntil("a fruit reaches the bar", [&] {
        return !grid.SpawnedFruit().empty() && DistanceToBar(grid.SpawnedFruit().front()->Owner().Position()) <= 0.001f;
    });
    // Read right after the wait, since any further frame would count as error. At 2 beats a
    // second, beat 9 is due at 4.5 s, so a playback time of 4.51 s gives 0.01.
    const float heard = MusicPlayer::Instance()->CurrentMusicSource()->PlaybackTime();
    const float error = heard - grid.m_beat / Track().CachedBeatsPerSecond();
    Require(std::abs(error) <= GameRun::kFrameTime, fmt::format("it is on its beat, and not {} s off", error));
    run.WaitUntil("the missed fruit goes", [&] { return grid.HasDespawned(); });
    Require(Streak().CurrentStreakCount() == 0, "a miss ends the streak");
}

void MissAndPause(GameRun& run) {
    run.Wait(2.6f);
    run.Screenshot("bar");
    // The miss needs a streak to end, or a count of 0 afterwards would prove nothing.
    OnTheBeat(run).FightUntil("a streak begins", [] { return Streak().IsInStreak; }, 20);
    CheckNextBeat(run);
    run.Wait(0.4f);
    run.Screenshot("missed");
    PauseAndResume(run);
    CheckNextBeat(run);
}

void CutTheWrongWay(GameRun& run) {
    Swordsman swordsman = OnTheBeat(run);
    Ref<Fruit> fruit;
    swordsman.FightUntil(
        "a fruit that asks for an upward cut comes",
        [&] {
            for (const Ref<Fruit>& candidate : FindComponents<Fruit>()) {
                const bool isNear = DistanceToBar(candidate->Owner().Position()) < 0.5f;
                // The condition also keeps its find for the swing below; if several fruits match,
                // the last one stays.
                if (isNear && candidate->RequiredSliceDirection() == FruitSliceDirection::Up) fruit = candidate;
            }
            return static_cast<bool>(fruit);
        },
        30);
    // Both are read before the swing: 12 cuts and 340 points must become 13 and 340.
    const int score = Game().CurrentScore();
    const int cuts = Game().FruitSliced();
    Require(Streak().IsInStreak, "there is a streak to lose");
    swordsman.SwingAt(HandSide::Right, fruit->Owner().Position() - Vec3(0, 0, 0.3f));
    Require(Game().FruitSliced() == cuts + 1 && Game().CurrentScore() == score && !Streak().IsInStreak,
            "a cut against the arrow pays nothing, and ends the streak");
    run.Wait(0.2f);
    run.Screenshot("wrong_way");
}

void CutABomb(GameRun& run) {
    Tally tally;
    Swordsman swordsman = OnTheBeat(run);
    swordsman.wants = [](const Fruit&) { return true; };
    swordsman.FightUntil("a bomb is cut", [] { return Game().BombsSliced() > 0; }, 30);
    Require(tally.lastBombPoints == -25 && !Streak().IsInStreak, "a bomb costs its penalty and the streak");
    run.Screenshot("bomb");
}

void PlayToTheEnd(GameRun& run) {
    Swordsman swordsman = OnTheBeat(run);
    swordsman.FightUntil("the streak reaches its last tier", [] { return Streak().InFinalStreak(); }, 60);
    const float beat = Track().CurrentBeat();
    // Fights on instead of waiting, because a missed fruit would end the streak before the
    // picture.
    swordsman.FightUntil("a beat goes by", [&] { return Track().CurrentBeat() > beat + 1.4f; }, 2);
    run.Screenshot("streak");
    swordsman.FightUntil("the track ends", [] { return !Game().IsRunning(); }, 70);
    Require(run.LastResult().m_win, "the level is passed");
    Require(Game().CurrentScore() > Game().RawEndGameScore(), "an end bonus pays");
}

}  // namespace

PLAY("rhythm", "Passes every rhythm level, with a pause, a miss, a wrong cut and a bomb on the way") {
    PrepareRivals(run, "lantern_walk", 35);
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::BladesArea);
    const int balance = Balance();
    const auto& setlists = Game().GetGameModeSetlists()->m_setlists;
    Require(setlists.at(0)->IsUnlocked() && !setlists.at(1)->IsUnlocked(), "only the first setlist is open");

    // Counts across setlists, so the detours fall on the first three levels overall.
    int played = 0;
    for (const Ref<LevelSetlist>& setlist : setlists) {
        Require(setlist->IsUnlocked(), "passing a setlist opens the next");
        for (const Ref<Level>& level : setlist->m_levels) {
            StartLevel(run, *level);
            if (played == 0) MissAndPause(run);
            if (played == 1) CutTheWrongWay(run);
            if (played == 2) CutABomb(run);
            PlayToTheEnd(run);
            BackToLevels(run);
            ++played;
        }
    }
    Require(run.LastResult().m_gradeIndex == 0, "a flawless game earns the best grade");
    Require(Balance() > balance, "the games have paid");
}
