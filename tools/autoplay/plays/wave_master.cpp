/*
 * Drives a wave-master game from start to results and checks tiers, visuals, music and outcome on
 * the way. The helpers read the live game: the tier from its wave manager, the music from the
 * volume of a named audio source. The play hits until the tier reaches 2, misses until it is back
 * at 0, then fights until the game stops running. Only then does it compare the outcome with
 * values taken before the fighting.
 */
#include "audio/music/combo_blitz_music_layer.h"
#include "autoplay/gestures/archer.h"
#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/play.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "game/manager/modes/game_manager_wave_master.h"
#include "game/waves/tiers/tier_visual.h"
#include "game/waves/tiers/wave_manager_wave_master.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

int Tier() { return Cast<GameManagerWaveMaster>(&Game())->WaveManager()->CurrentTier(); }

// Tiers count from 0 but the names from 1, so tier 0 looks for "Tier1".
bool IsHeard(int tier) {
    return Nearest<ComboBlitzMusicLayer>(fmt::format("Tier{}", tier + 1)).AudioSource()->Volume() > 0.4f;
}

// A visual's place in the found list is compared with the tier number, so the list has to come in
// tier order.
void CheckTier(GameRun& run, int tier) {
    Require(Tier() == tier, fmt::format("the game is in tier {}", tier));
    const std::vector<Ref<TierVisual>> visuals = FindComponents<TierVisual>();
    for (int i = 0; i < std::ssize(visuals); ++i)
        Require(visuals[i]->IsActive == (i == tier), "only the tier's own visuals show");
    run.WaitUntil("the tier's music plays", [&] { return IsHeard(tier); }, 4);
    run.Screenshot(fmt::format("tier_{}", tier));
}

// Six shots are allowed: if the tier is still too high after the sixth, the requirement fails
// instead of the loop going on.
void MissUntil(GameRun& run, int tier) {
    Archer archer(run);
    for (int shots = 0; Tier() > tier; ++shots) {
        Require(shots < 6, "misses bring the tier down");
        archer.ShootAt(Rig().Owner().Position() + Vec3(1, 0, 2));
    }
}

}  // namespace

PLAY("wave-master", "Climbs to the top tier of a wave-master game, falls to the first, and climbs again") {
    run.PrepareSave("Unlocks", R"({ "m_version": 3, "m_unlockData": { "mode_blades": {}, "mode_archery": {} } })");
    StartAsReturningPlayer(run);
    GoTo(run, AreaType::ArcheryInfinite);
    run.Screenshot("arena");
    const int balance = Balance();
    TakeWeaponFromRack(run, HandSide::Left, ItemType::Bow);
    ShootStartFruit(run);
    Require(IsHeard(0), "the first tier's music plays from the start");

    // Required to be locked here, so that finding it unlocked at the end shows the change came
    // during this play.
    const Ref<Unlockable> chaos = Content::Load<Unlockable>("progression/grounds#chaos");
    Require(!chaos->IsUnlocked(), "the way to the chaos arena is still closed");

    Archer archer(run);
    for (const int tier : {1, 2}) {
        archer.FightUntil("hits raise the tier", [&] { return Tier() == tier; }, 45);
        CheckTier(run, tier);
    }
    for (const int tier : {1, 0}) {
        MissUntil(run, tier);
        CheckTier(run, tier);
    }
    archer.FightUntil("the time runs out", [] { return !Game().IsRunning(); }, 150);
    WatchResults(run);

    Require(!IsHeard(0) && !IsHeard(1) && !IsHeard(2), "the music has ended");
    Require(run.LastResult().m_win && Balance() > balance, "the game is passed, and pays");
    Require(chaos->IsUnlocked(), "the game has opened the way to the chaos arena");
}
