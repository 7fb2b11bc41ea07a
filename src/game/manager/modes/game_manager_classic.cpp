/*
 * Runs a game on three lives, shown by crosses. Fruit landing in OnFruitDropped and points
 * arriving in ModifyScore both change the lives through UpdateLives, which redraws the crosses and
 * ends the game at zero. m_lives is the current stock and can rise again, while m_livesLost only
 * grows during a game, so HasLostALife stays true after a life is regained. The figures gathered
 * on the way go out in GameOver and CreateLevelEndEvent.
 */
#include "game/manager/modes/game_manager_classic.h"

#include <algorithm>

#include "analytics/events/level_events.h"
#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "core/pools/object_pool.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"
#include "progression/achievements/achievement_base.h"
#include "ui/screens/game/classic_cross.h"
#include "ui/screens/game/ui_game_display.h"

namespace orvex {
namespace {

constexpr int kPointsPerLife = 100;

}  // namespace

DESCRIBE_TYPE(GameManagerClassic) {
    FIELD(m_crosses);
    FIELD(m_crossesCountdownOrder);
    FIELD(m_lifeLostSound);
    FIELD(m_lifeGainedSound);
    FIELD(m_gankEffectTemplate);
    FIELD(m_achievementMinScoreWithoutMistakes);
    FIELD(m_achievementScoreWithoutMistakes);
}

void GameManagerClassic::OnEnable() {
    GameManagerVR1::OnEnable();
    Fruit::OnFruitGrounded->Subscribe(this, &GameManagerClassic::OnFruitDropped);
    m_uiGameDisplay->OnCountDown.Subscribe(this, &GameManagerClassic::OnCountDown);
}

void GameManagerClassic::OnDisable() {
    GameManagerVR1::OnDisable();
    Fruit::OnFruitGrounded->Unsubscribe(this, &GameManagerClassic::OnFruitDropped);
    if (m_uiGameDisplay) m_uiGameDisplay->OnCountDown.Unsubscribe(this, &GameManagerClassic::OnCountDown);
}

void GameManagerClassic::StartGame(const Ref<Level>& level, bool isRestart) {
    GameManagerVR1::StartGame(level, isRestart);
    // m_scoreBeforeFirstFruitDropped needs no reset: the first drop writes it, or GameOver does
    // when nothing was dropped.
    m_livesLost = m_fruitSlicedBeforeLosingLife = m_bombsDodged = 0;
    m_classicGameOverReason = ClassicGameOverReason::BombSliced;
    UpdateLives(LifeCount, false);
}

void GameManagerClassic::OnCountDown(int countdown) {
    if (m_crossesCountdownOrder.empty()) return;
    const int last = static_cast<int>(m_crossesCountdownOrder.size()) - 1;
    // With three crosses, counts 3, 2 and 1 hide entries 0, 1 and 2; the clamp keeps higher counts
    // on the first entry and 0 on the last.
    m_crossesCountdownOrder[std::clamp(LifeCount - countdown, 0, last)]->SetVisible(false, true);
}

void GameManagerClassic::OnFruitSliced(Fruit& fruit, FruitHalf* leftHalf, FruitHalf* rightHalf,
                                       const FruitSlicedEvent& sliced) {
    if (!HasLostALife()) ++m_fruitSlicedBeforeLosingLife;
    GameManagerVR1::OnFruitSliced(fruit, leftHalf, rightHalf, sliced);
}

void GameManagerClassic::OnFruitDropped(Fruit& fruit) {
    if (!IsRunning()) return;
    if (fruit.Config()->m_isBomb || fruit.IsSliced()) {
        ++m_bombsDodged;
        return;
    }
    ObjectPool::GetObject(m_gankEffectTemplate, fruit.Owner().Position(), Quat());
    // Must come before the increment below, which makes HasLostALife true and would leave the
    // score unrecorded.
    if (!HasLostALife()) m_scoreBeforeFirstFruitDropped = m_currentScore;
    ++m_livesLost;
    UpdateLives(m_lives - 1, true);
}

// Sets the stock of lives, for losses and gains alike. With 1 life left, crosses 0 and 1 show as
// lost and cross 2 is hidden. The old m_lives is needed to tell a loss from a gain, so it is
// overwritten only after the sound, but before GameOver.
void GameManagerClassic::UpdateLives(int lives, bool animateCrosses) {
    for (int i = 0; animateCrosses && i < std::ssize(m_crosses); ++i) {
        const bool isLost = i < LifeCount - lives;
        // Undoes the resting look that GameOver gave the crosses.
        if (isLost) m_crosses[i]->SetResting(false);
        m_crosses[i]->SetVisible(isLost, true);
    }
    if (lives < m_lives) Play(m_lifeLostSound);
    m_lives = lives;
    if (lives > 0) return;
    m_classicGameOverReason = ClassicGameOverReason::FruitDropped;
    GameOver(GameOverReason::Finished);
}

void GameManagerClassic::ModifyScore(int delta) {
    const int hundredsBefore = m_currentScore / kPointsPerLife;
    GameManagerVR1::ModifyScore(delta);
    // Going from 190 to 310 points crosses two hundreds, but with two lives left only one comes
    // back. A falling score gives a negative number, which changes nothing.
    const int regained = std::min(m_currentScore / kPointsPerLife - hundredsBefore, LifeCount - m_lives);
    for (int i = 0; i < regained; ++i) Play(m_lifeGainedSound);
    if (regained > 0) UpdateLives(m_lives + regained, true);
    ValidateAchievements();
}

bool GameManagerClassic::ValidateAchievements() {
    // The score must exceed the minimum: with 100 set, 101 unlocks. ModifyScore calls this after
    // each change, so Unlock can be reached more than once in a game.
    if (HasLostALife() || m_currentScore <= m_achievementMinScoreWithoutMistakes || !m_achievementScoreWithoutMistakes)
        return false;
    m_achievementScoreWithoutMistakes->Unlock();
    return true;
}

void GameManagerClassic::GameOver(GameOverReason reason) {
    GameManagerVR1::GameOver(reason);
    if (!HasLostALife()) m_scoreBeforeFirstFruitDropped = m_currentScore;
    GameEventGameOverClassic event;
    event.GameRules = CurrentRules();
    event.m_gameOverReason = m_classicGameOverReason;
    event.m_fruitDropped = m_livesLost;
    event.m_bombsDodged = m_bombsDodged;
    event.m_fruitSlicedBeforeFirstDrop = m_fruitSlicedBeforeLosingLife;
    event.m_scoreBeforeFirstFruitDropped = m_scoreBeforeFirstFruitDropped;
    event.Trigger();
    // They stand ready for the next countdown, in a colour that does not read as three lives lost.
    for (const Ref<ClassicCross>& cross : m_crosses) {
        cross->SetResting(true);
        cross->SetVisible(true, true);
    }
}

std::unique_ptr<Analytics::Events::LevelEnd> GameManagerClassic::CreateLevelEndEvent(const LevelData*,
                                                                                     const GameOverInfo&) {
    auto end =
        std::make_unique<Analytics::Events::LevelEndClassic>(MakeLevelEvent<Analytics::Events::LevelEndClassic>());
    // These need not add up to three: two fruit dropped and one life regained give 2 lost and 2
    // left.
    end->livesLost = m_livesLost;
    end->livesLeft = m_lives;
    return end;
}

void GameManagerClassic::Play(const Ref<ISound>& sound) const {
    if (sound) sound->Play(AudioManager::Instance(), Owner().Position());
}

}  // namespace orvex
